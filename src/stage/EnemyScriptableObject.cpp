/*
 * Registers the patrol tank's definition as an asset type and exposes its fields by name; the
 * three-argument constructor leaves enemySprite null and badgeDrop at 1.
 */
#include "stage/EnemyScriptableObject.h"

#include "platform/core/Reflector.h"
#include "platform/render/Sprite.h"

namespace tankrank {

ENGINE_REGISTER_ASSET(EnemyScriptableObject)

EnemyScriptableObject::EnemyScriptableObject(std::string name, float speed, int health)
    : enemyName(std::move(name)), enemySpeed(speed), maxHealth(health) {}

void EnemyScriptableObject::Reflect(engine::Reflector& r) {
    // The base runs first, so whatever DataAsset reflects is kept.
    Super::Reflect(r);
    r.Field("enemySprite", enemySprite);
    r.Field("enemyName", enemyName);
    r.Field("enemySpeed", enemySpeed);
    r.Field("maxHealth", maxHealth);
    r.Field("badgeDrop", badgeDrop);
}

}  // namespace tankrank
