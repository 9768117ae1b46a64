#pragma once
// The turning gun of an enemy tank: Aim points its local y axis at a target at once (no
// smoothing); ResetAim restores the rotation it had at start.
#include "platform/core/Component.h"

namespace engine {
class Transform;
}

namespace tankrank {

class TankAim : public engine::Component {
    ENGINE_COMPONENT(TankAim, engine::Component)
public:
    float originalRotation = 0;  ///< world rotation about z in degrees, recorded at start

    /// World rotation := atan2 of the direction to `target` − 90°; a zero direction gives −90°.
    void Aim(const engine::Transform& target);
    void ResetAim();

    void Start() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
