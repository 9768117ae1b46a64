/*
 * Follows one value of the SimpleGame::Top_UI broadcast and swells this object's scale when it
 * changes. Counters compares values and starts a pulse, and Update plays it in unscaled time.
 */
#include "stage_ui/CounterPulse.h"

#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "stage/SimpleGame.h"

#include <cmath>
#include <numbers>

namespace tankrank {

ENGINE_REGISTER_COMPONENT(CounterPulse)

void CounterPulse::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("counter", counter);
    r.Field("scaleTo", scaleTo);
    r.Field("duration", duration);
    r.Operation("Pulse", &CounterPulse::Pulse);
}

void CounterPulse::Awake() {
    // Subscribed before any Start, so the stage's first broadcast is the one that sets the value.
    counters_ = SimpleGame::Top_UI.Subscribe(
        [this](int tank, int shoot, int badge, int animal) { Counters(tank, shoot, badge, animal); });
}

void CounterPulse::OnDestroy() { counters_.Release(); }

void CounterPulse::Counters(int tank, int shoot, int badge, int animal) {
    const int values[] = {tank, shoot, badge, animal};
    if (counter < 0 || counter > 3) return;
    const int v = values[counter];
    // An unset last_ marks the first broadcast; an unchanged value starts nothing.
    if (last_ && *last_ != v) Pulse();
    last_ = v;
}

void CounterPulse::Pulse() {
    // Taken only between pulses, as a restart in mid-swell would otherwise adopt the enlarged
    // scale as the resting one.
    if (remaining_ <= 0) restScale_ = transform().localScale;
    remaining_ = duration;
}

void CounterPulse::Update() {
    if (remaining_ <= 0) return;
    remaining_ -= engine::Time::unscaledDeltaTime;
    if (remaining_ <= 0) {
        remaining_ = 0;
        transform().localScale = restScale_;
        return;
    }
    // Up and back down once: a half sine over the pulse.
    const float t = 1 - remaining_ / duration;
    // With scaleTo 1.4 the factor is 1 at the start, 1.4 halfway and back to 1 at the end.
    const float k = 1 + (scaleTo - 1) * std::sin(t * std::numbers::pi_v<float>);
    transform().localScale = restScale_ * k;
}

}  // namespace tankrank
