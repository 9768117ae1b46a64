/*
 * Small scalar helpers for clamping, interpolation, stepping and angles in degrees.
 */
#pragma once
// Float helpers with the names game code expects.
#include <algorithm>
#include <cmath>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
// t is clamped, so Lerp(2, 6, 1.5) gives 6, not 8.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float Abs(float v) { return std::fabs(v); }
inline float Sign(float v) { return v >= 0 ? 1.f : -1.f; }
inline float Atan2(float y, float x) { return std::atan2(y, x); }
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Landing on the target here prevents overshoot: from 9 towards 10 by 3 gives 10.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + Sign(target - cur) * maxDelta;
}
/// Angle wrapped into (-180, 180].
inline float DeltaAngle(float current, float target) {
    // fmod leaves a value between -360 and 360, so one correction is enough: 350 to 10 gives -340,
    // then 20.
    float d = std::fmod(target - current, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}
inline bool Approximately(float a, float b) {
    // The tolerance is 1e-5 up to magnitude 1 and grows beyond it: about 0.01 at 1000.
    return std::fabs(a - b) < 1e-5f * std::max(1.f, std::max(std::fabs(a), std::fabs(b)));
}

}  // namespace engine::Mathf
