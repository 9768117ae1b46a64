/*
 * Registers the counter-attacking tank's definition as an asset type and exposes its fields to the
 * reflector by name.
 */
#include "stage/EnemyAdvanceSO.h"

#include "platform/core/Reflector.h"
#include "platform/render/Sprite.h"

namespace tankrank {

ENGINE_REGISTER_ASSET(EnemyAdvanceSO)

void EnemyAdvanceSO::Reflect(engine::Reflector& r) {
    // The base runs first, so whatever DataAsset reflects stays part of this asset.
    Super::Reflect(r);
    r.Field("tank_name", tank_name);
    r.Field("tank_speed", tank_speed);
    r.Field("tank_maxHealth", tank_maxHealth);
    r.Field("tank_badge", tank_badge);
    r.Field("tank_patrol", tank_patrol);
    r.Field("tank_attack", tank_attack);
    r.Field("shootingCount", shootingCount);
    r.Field("attackDelay", attackDelay);
    r.Field("attackInterval", attackInterval);
}

}  // namespace tankrank
