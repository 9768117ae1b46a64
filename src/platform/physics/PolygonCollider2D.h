#pragma once
// A convex polygon through `points` (local units, shifted by `offset`), in any order. The physics
// uses the convex hull of the first 8 points (more are logged and left out); fewer than 3
// points off one line fall back to a 0.1 square around their centre, logged.
#include "platform/physics/Collider2D.h"

#include <vector>

namespace engine {

class PolygonCollider2D : public Collider2D {
    ENGINE_COMPONENT(PolygonCollider2D, engine::Collider2D)
public:
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    void Reflect(Reflector& r) override;

protected:
    [[nodiscard]] Shape LocalShape() const override;

private:
    mutable bool warnedShape_ = false;
};

}  // namespace engine
