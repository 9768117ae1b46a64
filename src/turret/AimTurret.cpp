/*
 * Turns the object by a fixed fraction of the angle still left on each Aim call, so arrival
 * depends on the number of calls, not on elapsed time.
 */
#include "turret/AimTurret.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Reflector.h"

#include <algorithm>
#include <cmath>

namespace tankrank {

ENGINE_REGISTER_COMPONENT(AimTurret)

void AimTurret::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("turretRotationSpeed", turretRotationSpeed);
    r.Operation("Aim", &AimTurret::Aim);
}

void AimTurret::Aim(engine::Vector2 input) {
    const float target = std::atan2(input.y, input.x) * 57.29578f - 90.f;
    // The field default of 150 clamps to 1, a full turn.
    const float t = std::clamp(turretRotationSpeed, 0.f, 1.f);
    // A rotation about the screen axis interpolates along the shorter arc.
    const float current = transform().rotation();
    transform().SetRotation(current + engine::Mathf::DeltaAngle(current, target) * t);
}

}  // namespace tankrank
