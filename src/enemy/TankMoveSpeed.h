#pragma once
// The same kind of fields as Patrolling, without any movement: it finds the picture at start and
// never moves its object.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace tankrank {

class TankMoveSpeed : public engine::Component {
    ENGINE_COMPONENT(TankMoveSpeed, engine::Component)
public:
    float speed = 0;
    engine::Ref<engine::SpriteRenderer> sprite_tank;
    float moveRange = 0;
    int randValue = 0;
    bool moveRight = false;

    [[nodiscard]] float Speed() const { return speed; }
    void SetSpeed(float s) { speed = s; }

    void Start() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
