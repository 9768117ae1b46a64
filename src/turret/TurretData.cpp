/*
 * Registers the TurretData asset type and exposes its three fields to reflection under their own
 * names.
 */
#include "turret/TurretData.h"

#include "platform/core/Reflector.h"

namespace tankrank {

ENGINE_REGISTER_ASSET(TurretData)

void TurretData::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("bulletPrefab", bulletPrefab);
    r.Field("reloadDelay", reloadDelay);
    r.Field("bulletData", bulletData);
}

}  // namespace tankrank
