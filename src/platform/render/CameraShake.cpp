/*
 * Moves a camera by fading noise and takes that movement out again when the shake ends. Shake
 * finds or adds the component on the camera's object and passes a new entry to Begin, which merges
 * it into a running shake of the same kind or appends it. LateUpdate then advances each entry and
 * writes the position once, while StopAll and disabling undo whatever offset is left.
 */
#include "platform/render/CameraShake.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Smooth noise in about -1..1: three sines of unrelated frequencies.
float Noise(float t, float seed) {
    // The weights add up to 1, which bounds the result. The first sine completes one cycle per
    // unit of t, so `speed` reads as cycles per second.
    return 0.5f * std::sin(t * 6.2831853f + seed) + 0.3f * std::sin(t * 14.451f + seed * 1.7f) +
           0.2f * std::sin(t * 29.97f + seed * 2.3f);
}

// Shared by all cameras; it gives each new shake a different phase, so they do not repeat the same
// path.
float shakeCounter = 0;

}  // namespace

ENGINE_REGISTER_COMPONENT(CameraShake)

float CameraShake::DefaultCurve(float t) {
    t = std::clamp(t, 0.f, 1.f);
    // An inverted smoothstep, flat at both ends: 1 at t = 0, about 0.84 at 0.25, 0.5 at 0.5 and 0
    // at 1.
    return 1 - t * t * (3 - 2 * t);
}

void CameraShake::Shake(float duration, float speed, Vector3 amount, Camera* camera, bool deltaMovement, Curve curve) {
    if (!camera) camera = Camera::main();
    if (!camera) {
        Log::Warning("camera shake skipped: there is no main camera");
        return;
    }
    // Strength divides by the duration, so zero must not get past here.
    if (duration <= 0) return;
    GameObject& go = camera->gameObject();
    CameraShake* s = go.GetComponent<CameraShake>();
    if (!s) s = go.AddComponent<CameraShake>();
    shakeCounter += 1;
    s->Begin({duration,
              speed,
              0,
              amount,
              deltaMovement,
              std::move(curve),
              go.transform.position(),
              {},
              shakeCounter * 2.17f});
}

float CameraShake::Strength(const Active& a) {
    const float life = std::min(a.elapsed / a.duration, 1.f);
    return a.curve ? a.curve(life) : DefaultCurve(life);
}

void CameraShake::Begin(Active a) {
    for (Active& s : shakes_) {
        if (s.delta != a.delta || s.elapsed >= s.duration) continue;
        // The old amount is scaled to its present strength before the clock restarts. An amount of
        // 0.4 at strength 0.5 counts as 0.2, so a new 0.3 wins on that axis.
        const float k = std::abs(Strength(s));
        s.amount = {std::max(std::abs(s.amount.x) * k, std::abs(a.amount.x)),
                    std::max(std::abs(s.amount.y) * k, std::abs(a.amount.y)),
                    std::max(std::abs(s.amount.z) * k, std::abs(a.amount.z))};
        // Reads the time left, so it has to run before elapsed is reset.
        s.duration = std::max(s.duration - s.elapsed, a.duration);
        s.elapsed = 0;
        s.speed = std::max(s.speed, a.speed);
        // Phase, cycles, rest and lastOffset stay those of the running shake: the noise goes on
        // without a jump and the offset already applied can still be undone.
        s.curve = std::move(a.curve);
        return;
    }
    shakes_.push_back(std::move(a));
}

void CameraShake::LateUpdate() {
    if (shakes_.empty()) return;
    Transform& t = transform();
    Vector3 pos = t.position();
    for (auto& s : shakes_) {
        s.elapsed += Time::deltaTime;
        s.cycles += Time::deltaTime * s.speed;
        // Stays zero once the time is up, so the last pass removes the offset or returns to rest
        // before the entry is erased.
        Vector3 offset;
        if (s.elapsed < s.duration) {
            const float k = Strength(s);
            const float n = s.cycles;
            offset = {s.amount.x * k * Noise(n, s.phase), s.amount.y * k * Noise(n, s.phase + 11.3f),
                      s.amount.z * k * Noise(n, s.phase + 23.9f)};
        }
        // Only the change is added: going from an offset of 0.3 to 0.1 moves the camera by -0.2
        // and keeps movement made by other code.
        if (s.delta) pos = pos + (offset - s.lastOffset);
        else pos = s.rest + offset;
        s.lastOffset = offset;
    }
    t.SetPosition(pos);
    std::erase_if(shakes_, [](const Active& s) { return s.elapsed >= s.duration; });
}

void CameraShake::StopAll() {
    if (shakes_.empty()) return;
    Vector3 pos = transform().position();
    // A relative shake gives back just its own offset; an absolute one returns to its starting
    // position.
    for (auto& s : shakes_) pos = s.delta ? pos - s.lastOffset : s.rest;
    transform().SetPosition(pos);
    shakes_.clear();
}

void CameraShake::OnDisable() { StopAll(); }

}  // namespace engine
