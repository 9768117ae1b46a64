/*
 * Builds its tanks in a single pass at start, so a later change to the list adds or alters none of
 * them.
 */
#include "stage/Enemy.h"

#include "enemy/Damagable.h"
#include "enemy/Patrolling.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflector.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "stage/EnemyScriptableObject.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(Enemy)

void Enemy::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("_enemyPrefab", _enemyPrefab);
    r.Field("_enemyList", _enemyList);
}

void Enemy::Start() {
    if (!_enemyPrefab) return;
    for (const auto& def : _enemyList) {
        // An empty list entry is skipped and the rest still spawn.
        if (!def) continue;
        engine::GameObject* tank = engine::Instantiate(*_enemyPrefab);
        if (!tank) continue;
        tank->transform.localRotation = 0;
        // These parts may sit on child objects, and a template lacking one simply goes without
        // that setting.
        if (auto* display = tank->GetComponentInChildren<engine::SpriteRenderer>()) display->sprite = def->enemySprite;
        if (auto* patrol = tank->GetComponentInChildren<Patrolling>()) patrol->speed = def->enemySpeed;
        if (auto* health = tank->GetComponentInChildren<Damagable>()) health->SetHealth(def->maxHealth);
    }
}

}  // namespace tankrank
