/*
 * Measures from a point to a shape by handing Box2D's solver the point as a one-vertex proxy
 * already in world space.
 */
#include "platform/physics/PointDistance.h"

namespace engine {

b2DistanceOutput PointDistance::To(const b2DistanceProxy& shape, const b2Transform& xf, b2Vec2 point) {
    b2DistanceInput in;
    in.proxyA = shape;
    in.proxyB.Set(&point, 1, 0);
    in.transformA = xf;
    in.transformB.SetIdentity();
    in.useRadii = false;
    b2SimplexCache cache;
    // Zero tells b2Distance there is no earlier simplex to start from.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out;
}

}  // namespace engine
