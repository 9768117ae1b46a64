/*
 * Animates a two-part health bar. SetFraction sets the goal and jumps both parts up to it when it
 * lies above the fill. Update moves shown towards target and, after the wait, trailShown towards
 * shown, and Place turns a fraction into scale, position and visibility.
 */
#include "stage_ui/HealthBar.h"

#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

namespace tankrank {

ENGINE_REGISTER_COMPONENT(HealthBar)

namespace {
// Moves value by at most step and stops at goal, so a long frame cannot overshoot.
float Toward(float value, float goal, float step) {
    return value > goal ? std::max(goal, value - step) : std::min(goal, value + step);
}
}  // namespace

void HealthBar::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("fill", fill);
    r.Field("trail", trail);
    r.Field("width", width);
    r.Field("drainPerSecond", drainPerSecond);
    r.Field("trailDelay", trailDelay);
    r.Field("fullColor", fullColor);
    r.Field("lowColor", lowColor);
    r.Field("target", target);
    r.Field("shown", shown);
    r.Field("trailShown", trailShown);
    r.Operation("SetFraction", &HealthBar::SetFraction);
}

void HealthBar::SetFraction(float fraction) {
    const float f = std::clamp(fraction, 0.f, 1.f);
    if (f < target) trailWait_ = trailDelay;  // a fresh hit: the trail holds where it was
    target = f;
    if (f > shown) shown = trailShown = f;  // healing shows at once
}

void HealthBar::Start() {
    Place(fill.get(), shown);
    Place(trail.get(), trailShown);
}

void HealthBar::Update() {
    if (shown == target && trailShown == shown && trailWait_ <= 0) return;  // settled: nothing moves
    const float dt = engine::Time::deltaTime;
    shown = Toward(shown, target, drainPerSecond * dt);
    if (trailWait_ > 0) trailWait_ -= dt;
    else trailShown = Toward(trailShown, shown, drainPerSecond * 0.5f * dt);
    trailShown = std::max(trailShown, shown);
    Place(fill.get(), shown);
    Place(trail.get(), trailShown);
    if (fill)
        if (auto* s = fill->GetComponent<engine::SpriteRenderer>()) {
            const float a = s->color.a;
            // Up to a quarter this is lowColor, from three quarters on fullColor; at 0.5 the
            // factor is 0.25 / 0.5 = 0.5, halfway between.
            s->color = engine::Color::Lerp(lowColor, fullColor, std::clamp((shown - 0.25f) / 0.5f, 0.f, 1.f));
            s->color.a = a;
        }
}

void HealthBar::Place(engine::GameObject* part, float fraction) const {
    if (!part) return;
    engine::Transform& t = part->transform;
    t.localScale.x = width * fraction;
    // Shifts the centre so the left end stays put: with width 1.1 and fraction 0.5 the part is
    // 0.55 long and centred at -0.275, so it spans -0.55 to 0.
    t.localPosition.x = -width * 0.5f + width * fraction * 0.5f;
    part->SetActive(fraction > 0);
}

}  // namespace tankrank
