#pragma once
// Result of Physics2D::Raycast and CircleCast: the first collider along the path, or nothing (false).
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Ref<Collider2D> collider;  ///< null when nothing was hit (or the collider has since been destroyed)
    Vector2 point;             ///< world hit point (m), on the collider's surface
    Vector2 normal;            ///< unit surface normal at the hit, facing the ray's origin
    Vector2 centroid;          ///< a ray's `point`; a circle cast's centre at first touch (m)
    float distance = 0;        ///< from the cast's origin to `centroid` (m)
    float fraction = 0;        ///< distance / the cast's length

    explicit operator bool() const { return collider.get() != nullptr; }
};

}  // namespace engine
