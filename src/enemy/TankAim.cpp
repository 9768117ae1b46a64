/*
 * Aim works from the current positions at each call and overwrites the rotation, while ResetAim
 * depends on Start having recorded the rotation to return to.
 */
#include "enemy/TankAim.h"

#include "platform/core/Reflector.h"
#include "platform/core/Transform.h"

#include <cmath>

namespace tankrank {

ENGINE_REGISTER_COMPONENT(TankAim)

void TankAim::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("originalRotation", originalRotation);
    r.Operation("ResetAim", &TankAim::ResetAim);
}

void TankAim::Start() { originalRotation = transform().rotation(); }

void TankAim::Aim(const engine::Transform& target) {
    engine::Vector3 d = target.position() - transform().position();
    const float len = d.magnitude();
    d = len > 0.00001f ? d / len : engine::Vector3::zero();
    // Converts radians to degrees; a target straight above gives 90 - 90 = 0, one to the right
    // gives 0 - 90 = -90.
    const float angle = std::atan2(d.y, d.x) * 57.29578f - 90.f;
    transform().SetRotation(angle);
}

void TankAim::ResetAim() { transform().SetRotation(originalRotation); }

}  // namespace tankrank
