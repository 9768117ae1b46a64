/*
 * Deals splash damage around a barrel and then fires its event. A contact leads to Explode, which
 * gathers the overlapping colliders first, applies SplashDamage to each target, opens boxes, and
 * invokes the handlers last, since they may remove the barrel.
 */
#include "stage/BombBarrel.h"

#include "enemy/Damagable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "stage/RewardBox.h"

#include <algorithm>

namespace tankrank {

ENGINE_REGISTER_COMPONENT(BombBarrel)

void BombBarrel::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("_splashRange", _splashRange);
    r.Field("_bombBarrelDamage", _bombBarrelDamage);
    r.Field("OnExplode", OnExplode);
    r.Operation("Explode", &BombBarrel::Explode);
}

int BombBarrel::SplashDamage(float distance, float range, float damage) {
    // With distance 1, range 4 and damage 10 the factor is 0.75, giving 7.5, which is truncated to
    // 7.
    const float factor = std::clamp(1.f - distance / range, 0.f, 1.f);
    return int(factor * damage);
}

void BombBarrel::OnTriggerEnter2D(engine::Collider2D&) { Explode(); }

void BombBarrel::Explode() {
    // Keeps SplashDamage from dividing by zero; OnExplode still runs when there is no range.
    if (_splashRange > 0) {
        const engine::Vector2 centre = transform().position();
        // Held as references: a hit may switch colliders off or start removals meanwhile.
        std::vector<engine::Ref<engine::Collider2D>> hits;
        for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(centre, _splashRange)) hits.emplace_back(c);
        for (const auto& col : hits) {
            if (!col) continue;
            engine::GameObject& other = col->gameObject();
            if (auto* target = other.GetComponent<Damagable>()) {
                const float distance = engine::Vector2::Distance(centre, col->ClosestPoint(centre));
                target->Hit(SplashDamage(distance, _splashRange, _bombBarrelDamage));
            }
            // Checked after the hit above, which may have deactivated the box.
            if (auto* box = other.GetComponent<RewardBox>(); box && other.activeInHierarchy())
                box->StartCoroutine(box->SpawnLoot());
        }
    }
    OnExplode.Invoke();
}

}  // namespace tankrank
