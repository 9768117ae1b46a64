#pragma once
// The values the physics layer passes on to Box2D. Box2D asserts on (or silently corrupts its tree
// with) values that are not finite, and loses all precision far from the origin; so positions,
// rotations, velocities, forces and sizes must be finite and within ±Limit world units. Content is
// checked at load; at run time a value from any source is checked here before it reaches Box2D.
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

#include <cmath>

namespace engine {

class PhysicsLimits {
public:
    /// World units (and degrees, units per second, newtons): nothing in a stage comes near it.
    static constexpr float Limit = 1e6f;

    [[nodiscard]] static bool Usable(float v) { return std::isfinite(v) && std::fabs(v) <= Limit; }
    [[nodiscard]] static bool Usable(Vector2 v) { return Usable(v.x) && Usable(v.y); }
    [[nodiscard]] static bool Usable(Vector3 v) { return Usable(v.x) && Usable(v.y); }
    [[nodiscard]] static bool Usable(double v) { return std::isfinite(v) && std::fabs(v) <= double(Limit); }
};

}  // namespace engine
