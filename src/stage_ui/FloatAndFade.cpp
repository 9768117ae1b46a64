/*
 * Start records the scale and opacities that Update works from; each frame then derives scale and
 * fade from the elapsed fraction, while the rise adds up step by step.
 */
#include "stage_ui/FloatAndFade.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

#include <algorithm>

namespace tankrank {

ENGINE_REGISTER_COMPONENT(FloatAndFade)

void FloatAndFade::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("duration", duration);
    r.Field("rise", rise);
    r.Field("growTo", growTo);
    r.Field("fadeStart", fadeStart);
}

void FloatAndFade::Start() {
    startScale_ = transform().localScale;
    for (auto* s : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        faded_.push_back({s, nullptr, s->color.a});
    for (auto* l : gameObject().GetComponentsInChildren<engine::TextLabel>(true))
        faded_.push_back({nullptr, l, l->color.a});
}

void FloatAndFade::Update() {
    const float dt = engine::Time::deltaTime;
    elapsed_ += dt;
    // A duration of zero or less counts as finished, which avoids the division and removes the
    // object on the first update.
    const float t = duration > 0 ? std::clamp(elapsed_ / duration, 0.f, 1.f) : 1.f;
    transform().localPosition.y += rise * dt;
    transform().localScale = startScale_ * (1 + (growTo - 1) * t);
    // With fadeStart 0.5, a fraction of 0.75 gives a fade of 0.5, halving each starting opacity. A
    // fadeStart of 1 or more skips the division and stays opaque until the end.
    const float fade = fadeStart < 1 ? std::clamp((t - fadeStart) / (1 - fadeStart), 0.f, 1.f) : (t >= 1 ? 1.f : 0.f);
    for (Faded& f : faded_) {
        if (f.sprite) f.sprite->color.a = f.alpha * (1 - fade);
        if (f.label) f.label->color.a = f.alpha * (1 - fade);
    }
    if (t >= 1) engine::Destroy(&gameObject());
}

}  // namespace tankrank
