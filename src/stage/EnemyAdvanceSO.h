#pragma once
// Definition of a counter-attacking tank: patrol data as for a patrol tank, its two pictures
// (patrolling, attacking) and the timing of its return-fire burst.
#include "platform/core/DataAsset.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace tankrank {

class EnemyAdvanceSO : public engine::DataAsset {
    ENGINE_ASSET(EnemyAdvanceSO, engine::DataAsset)
public:
    std::string tank_name;                        ///< the designer's label; not read by the game
    float tank_speed = 0;                         ///< patrol speed, world units per second
    int tank_maxHealth = 100;                     ///< starting health
    int tank_badge = 1;                           ///< badges won at its destruction; also the markers over it
    std::shared_ptr<engine::Sprite> tank_patrol;  ///< picture while patrolling
    std::shared_ptr<engine::Sprite> tank_attack;  ///< picture while attacking
    int shootingCount = 1;                        ///< shots per burst
    float attackDelay = 0;                        ///< seconds from the start of a burst to its first shot
    float attackInterval = 0;                     ///< seconds after each shot

    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
