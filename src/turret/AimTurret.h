#pragma once
// The rotating turret head: each aim step turns it towards a direction.
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace tankrank {

class AimTurret : public engine::Component {
    ENGINE_COMPONENT(AimTurret, engine::Component)
public:
    /// Interpolation factor of one aim step (clamped to 0..1; 1 or more turns in one step).
    float turretRotationSpeed = 150;

    /// One step towards the direction of the vector: (0, 1) is 0 degrees, (1, 0) is -90.
    void Aim(engine::Vector2 inputPointerPosition);

    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
