#pragma once
// Definition of a patrol tank: picture, patrol speed, starting health and the badges it is worth.
// Shared by every stage entry that names it; nothing writes to it at run time.
#include "platform/core/DataAsset.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

class EnemyScriptableObject : public engine::DataAsset {
    ENGINE_ASSET(EnemyScriptableObject, engine::DataAsset)
public:
    EnemyScriptableObject() = default;
    EnemyScriptableObject(std::string enemyName, float enemySpeed, int maxHealth);

    std::shared_ptr<engine::Sprite> enemySprite;
    std::string enemyName;  ///< the designer's label; not read by the game
    float enemySpeed = 0;   ///< patrol speed, world units per second
    int maxHealth = 100;    ///< starting health
    int badgeDrop = 1;      ///< badges won at its destruction; also the markers over it

    void Reflect(engine::Reflector& r) override;
};
