#include "stage/RewardBox.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflector.h"
#include "platform/physics/Collider2D.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(RewardBox)

void RewardBox::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("OnHit", OnHit);
    r.Operation("Looting", &RewardBox::Looting);
}

void RewardBox::Looting() {
    if (gameObject().activeInHierarchy()) StartCoroutine(SpawnLoot());
}

engine::Routine RewardBox::SpawnLoot() {
    co_await engine::WaitForSeconds{0.2f};
    gameObject().SetActive(false);
    OnHit.Invoke();  // the handlers run although the box is already inactive
}

void RewardBox::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.CompareTag("Player")) Looting();
}

void RewardBox::OnDisable() {
    // A box that goes inactive is gone for good.
    if (!gameObject().destroyPending()) engine::Destroy(&gameObject());
}

}  // namespace tankrank
