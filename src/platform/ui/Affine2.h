#pragma once
// A 2D affine map (rotation, scale, translation) for the UI layout: p' = (a*x + c*y + tx, b*x + d*y + ty).
// Maps a RectTransform's local space (canvas units, relative to its pivot) to screen pixels.
#include "platform/core/Vector2.h"

#include <cmath>

namespace engine {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    /// Translation * rotation (degrees, counter-clockwise) * scale: a transform's local placement.
    static Affine2 TRS(Vector2 t, float degrees, Vector2 s) {
        if (degrees == 0) return {s.x, 0, 0, s.y, t.x, t.y};
        float r = degrees * 0.017453292f, cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    [[nodiscard]] Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    [[nodiscard]] Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    [[nodiscard]] Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    [[nodiscard]] float Determinant() const { return a * d - b * c; }
    /// A collapsed map (some scale is 0): nothing is drawn or hit through it.
    [[nodiscard]] bool Degenerate() const { return std::fabs(Determinant()) < 1e-12f; }
    /// The inverse; only valid when not Degenerate().
    [[nodiscard]] Affine2 Inverse() const {
        float det = Determinant(), inv = 1.f / det;
        float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    /// Rotation of the x axis in degrees (counter-clockwise).
    [[nodiscard]] float Angle() const { return std::atan2(b, a) * 57.29578f; }
    [[nodiscard]] Vector2 Scale() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
};

}  // namespace engine
