#pragma once
// The distance from a point to a shape's core (its polygon, or a circle's centre), through Box2D's
// GJK: the nearest point of the shape and how far it is. Radii are left out, so a circle's radius
// is the caller's to add.
#include <box2d/b2_distance.h>

namespace engine {

class PointDistance {
public:
    /// `shape` placed by `xf`, to `point` in world units.
    [[nodiscard]] static b2DistanceOutput To(const b2DistanceProxy& shape, const b2Transform& xf, b2Vec2 point);
};

}  // namespace engine
