/*
 * Gives handler lists small parameterless operations that pass an object's destruction or hit on
 * to the stage controller, the ammunition bar or the screen effects. The stage reports do nothing
 * while no SimpleGame instance exists.
 */
#include "stage/DestroyUtl.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflector.h"
#include "platform/render/CameraShake.h"
#include "stage/SimpleGame.h"
#include "turret/SpawnButtonManager.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(DestroyUtl)

void DestroyUtl::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("_spawnButtonManager", _spawnButtonManager);
    r.Operation("DestroyHelper", &DestroyUtl::DestroyHelper);
    r.Operation("UpdateTankCount", &DestroyUtl::UpdateTankCount);
    r.Operation("UpdateShootingCount", &DestroyUtl::UpdateShootingCount);
    r.Operation("OnAnimalHitFail", &DestroyUtl::OnAnimalHitFail);
    r.Operation("RemoveBullet", &DestroyUtl::RemoveBullet);
    r.Operation("TankDestroyEffect", &DestroyUtl::TankDestroyEffect);
}

// Replaces whatever the field held before; RemoveBullet does nothing when the search found no bar.
void DestroyUtl::Start() { _spawnButtonManager = engine::FindObjectOfType<SpawnButtonManager>(); }

void DestroyUtl::DestroyHelper() { engine::Destroy(&gameObject()); }

// Call it once per destroyed tank: each call takes one off the stage's count, so reporting one of
// two tanks twice would bring it to 0 and clear the stage.
void DestroyUtl::UpdateTankCount() {
    if (SimpleGame::Instance) SimpleGame::Instance->UpdateTankCount();
}

void DestroyUtl::UpdateShootingCount() {
    if (SimpleGame::Instance) SimpleGame::Instance->UpdateShootingCount();
}

// Lowers the stage's animalCount, which can end the stage as failed when it reaches 0.
void DestroyUtl::OnAnimalHitFail() {
    if (SimpleGame::Instance) SimpleGame::Instance->UpdateAnimalChanceCount();
}

void DestroyUtl::RemoveBullet() {
    if (_spawnButtonManager) _spawnButtonManager->Remove();
}

void DestroyUtl::TankDestroyEffect() {
    engine::CameraShake::Shake(1, 10, engine::Vector3(1, 1, 1), nullptr, true);
    DestroyFlashRequested.Invoke(0.8f);
}

}  // namespace tankrank
