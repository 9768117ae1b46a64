#pragma once
// Result of Physics2D::Raycast: the first collider along the ray, or nothing (false).
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Ref<Collider2D> collider;  ///< null when nothing was hit (or the collider has since been destroyed)
    Vector2 point;             ///< world hit point (m)
    Vector2 normal;            ///< unit surface normal at the hit, facing the ray's origin
    float distance = 0;        ///< from the ray's origin to `point` (m)
    float fraction = 0;        ///< distance / the cast's length

    explicit operator bool() const { return collider.get() != nullptr; }
};

}  // namespace engine
