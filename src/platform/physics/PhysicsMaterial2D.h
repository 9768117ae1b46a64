#pragma once
// Surface data shared by colliders: {"type": "PhysicsMaterial2D", "friction": 0, "bounciness": 1}.
// Two touching colliders use the geometric mean of their frictions and the larger bounciness.
// Read when a collider's fixture is built (enable, or a change of shape or trigger flag).
#include "platform/core/DataAsset.h"

namespace engine {

class PhysicsMaterial2D : public DataAsset {
    ENGINE_ASSET(PhysicsMaterial2D, engine::DataAsset)
public:
    static constexpr float kDefaultFriction = 0.4f;
    float friction = kDefaultFriction;  ///< Coulomb friction, >= 0
    float bounciness = 0;               ///< restitution 0..1; skipped below 1 m/s approach speed

    void Reflect(Reflector& r) override;
};

}  // namespace engine
