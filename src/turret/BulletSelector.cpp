/*
 * Swaps the turret's ammunition for one fixed definition, using the turret found at Start; before
 * that, or without turret data, a call does nothing.
 */
#include "turret/BulletSelector.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflector.h"
#include "turret/Turret.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(BulletSelector)

void BulletSelector::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("data", data);
    r.Operation("SetCurrentBullet", &BulletSelector::SetCurrentBullet);
}

void BulletSelector::Start() { bulletData = engine::FindObjectOfType<Turret>(); }

void BulletSelector::SetCurrentBullet() {
    if (bulletData && bulletData->turretData) bulletData->turretData->bulletData = data;
}

}  // namespace tankrank
