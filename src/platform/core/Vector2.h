/*
 * Provides a pair of floats passed by value, with arithmetic and the usual geometric helpers. The
 * helpers build on each other: normalized, Distance and MoveTowards rest on magnitude, and
 * SignedAngle takes its size from Angle. Angles are in degrees, and up is positive y.
 */
#pragma once
// 2D vector in world units (or pixels for screen points).
#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares both floats exactly, without tolerance, so results of different calculations may
    // differ by rounding.
    constexpr bool operator==(const Vector2&) const = default;

    [[nodiscard]] float magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root; compare it with a squared distance.
    [[nodiscard]] constexpr float sqrMagnitude() const { return x * x + y * y; }
    /// Unit vector in the same direction; zero for a (near) zero vector.
    [[nodiscard]] Vector2 normalized() const {
        float m = magnitude();
        // The threshold keeps tiny lengths from being divided by. (3, 4) has length 5 and gives
        // (0.6, 0.8).
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    /// Mirror `dir` about the surface with unit normal `n`.
    static constexpr Vector2 Reflect(Vector2 dir, Vector2 n) { return dir - n * (2 * Dot(dir, n)); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // t is clamped to 0..1, so the result never runs past a or b.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    /// Unsigned angle in degrees between two vectors (0..180).
    static float Angle(Vector2 a, Vector2 b) {
        // One root of the product replaces two. For (1, 0) and (0, 2), d is 2 and the dot product
        // 0, which gives 90 degrees.
        float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        if (d < 1e-15f) return 0;
        float c = Dot(a, b) / d;
        // Rounding can push the cosine slightly outside -1..1, where acos returns NaN.
        c = c < -1 ? -1 : (c > 1 ? 1 : c);
        return std::acos(c) * 57.29578f;
    }
    /// Signed angle in degrees from a to b (counter-clockwise positive).
    static float SignedAngle(Vector2 a, Vector2 b) {
        // The sign comes from the cross product: from (1, 0) to (0, 1) it is 1, giving +90, and
        // the other way round -90. Zero counts as positive, so opposite vectors give +180.
        float s = a.x * b.y - a.y * b.x;
        return Angle(a, b) * (s < 0 ? -1.f : 1.f);
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.magnitude();
        // Returning the target itself avoids overshoot and rounding, and the test for zero keeps
        // the division below valid even when maxDelta is negative. From (0, 0) to (10, 0) with
        // maxDelta 3 the result is (3, 0).
        if (m <= maxDelta || m == 0) return target;
        return current + d / m * maxDelta;
    }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace engine
