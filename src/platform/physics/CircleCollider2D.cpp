/*
 * Supplies a local circle with no polygon points (count stays 0), so Collider2D takes its circle
 * branches for every query.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/core/Reflector.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CircleCollider2D)

void CircleCollider2D::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("radius", radius);
}

Collider2D::Shape CircleCollider2D::LocalShape() const {
    Shape s;
    s.circle = true;
    s.centre = offset;
    s.radius = radius;
    return s;
}

}  // namespace engine
