/*
 * Builds a box collider's shape as a four-corner polygon in local units, which the base class then
 * scales and places in the world.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/core/Reflector.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider2D)

void BoxCollider2D::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("size", size);
}

Collider2D::Shape BoxCollider2D::LocalShape() const {
    Shape s;
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    s.centre = offset;
    s.count = 4;
    // Counter-clockwise from the lower left: size (2, 1) at offset (0, 0) runs from (-1, -0.5) to
    // (1, 0.5).
    s.points = {Vector2{offset.x - hx, offset.y - hy}, Vector2{offset.x + hx, offset.y - hy},
                Vector2{offset.x + hx, offset.y + hy}, Vector2{offset.x - hx, offset.y + hy}};
    return s;
}

}  // namespace engine
