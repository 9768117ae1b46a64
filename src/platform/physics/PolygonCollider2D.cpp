/*
 * Turns a free list of points into the convex outline the collider is built from. LocalShape
 * shifts the points by the offset, sorts them, walks them once in each direction to collect the
 * hull, and returns that hull or, when it has no area, a small square.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {
// Twice the signed area of triangle o, a, b: positive for a left turn, zero when the three lie on
// one line.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
}  // namespace

ENGINE_REGISTER_COMPONENT(PolygonCollider2D)

void PolygonCollider2D::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("points", points);
}

Collider2D::Shape PolygonCollider2D::LocalShape() const {
    Shape s;
    size_t n = std::min<size_t>(points.size(), s.points.size());
    if (points.size() > n && !warnedShape_) {
        warnedShape_ = true;
        Log::Warning("PolygonCollider2D on '{}': {} points, only the first {} are used", gameObject().name,
                     points.size(), n);
    }
    // Convex hull (monotone chain), counter-clockwise.
    std::array<Vector2, 8> in{};
    for (size_t i = 0; i < n; ++i) in[i] = points[i] + offset;
    // Both hull walks rely on this order; y settles points that share an x.
    for (size_t i = 1; i < n; ++i)  // insertion sort by x, then y: at most 8 points
        for (size_t j = i; j > 0 && (in[j].x < in[j - 1].x || (in[j].x == in[j - 1].x && in[j].y < in[j - 1].y)); --j)
            std::swap(in[j], in[j - 1]);
    std::array<Vector2, 16> hull{};
    int k = 0;
    // Lower chain, left to right: a middle point that makes no left turn is dropped, so (0,0),
    // (1,0), (2,0) keeps only its ends.
    for (size_t i = 0; i < n; ++i) {
        while (k >= 2 && Cross(hull[size_t(k - 2)], hull[size_t(k - 1)], in[i]) <= 0) --k;
        hull[size_t(k++)] = in[i];
    }
    // Upper chain, right to left; `lower` stops it from popping points of the finished lower
    // chain.
    for (int i = int(n) - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && Cross(hull[size_t(k - 2)], hull[size_t(k - 1)], in[size_t(i)]) <= 0) --k;
        hull[size_t(k++)] = in[size_t(i)];
    }
    // The walk closes on its starting point, which is not counted twice: a square gives k = 5 and
    // 4 corners.
    int count = std::max(0, k - 1);
    Vector2 sum;
    for (size_t i = 0; i < n; ++i) sum += in[i];
    s.centre = n > 0 ? sum / float(n) : offset;
    if (count < 3) {
        if (!warnedShape_) {
            warnedShape_ = true;
            Log::Warning("PolygonCollider2D on '{}': fewer than 3 points off one line, using a small square",
                         gameObject().name);
        }
        const float h = 0.05f;
        Vector2 c = s.centre;
        s.count = 4;
        s.points = {Vector2{c.x - h, c.y - h}, Vector2{c.x + h, c.y - h}, Vector2{c.x + h, c.y + h},
                    Vector2{c.x - h, c.y + h}};
        return s;
    }
    s.count = count;
    for (int i = 0; i < count; ++i) s.points[size_t(i)] = hull[size_t(i)];
    return s;
}

}  // namespace engine
