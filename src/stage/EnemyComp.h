#pragma once
// One patrol-tank entry of a stage: a label for the designer and the world position of the tank.
#include "platform/core/Vector2.h"

#include <memory>
#include <string>

namespace engine {
class Reflector;
}

namespace tankrank {

class EnemyScriptableObject;

struct EnemyComp {
    std::string _name;                                ///< the designer's label; not read by the game
    std::shared_ptr<EnemyScriptableObject> _enemySO;  ///< the tank definition
    engine::Vector2 position;                         ///< world x and y

    void Reflect(engine::Reflector& r);
};

}  // namespace tankrank
