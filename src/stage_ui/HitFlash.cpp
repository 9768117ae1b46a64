/*
 * Tints sprites for a short time and puts their stored colours back. Flash gathers the sprites on
 * first use, sets the timer and applies the tint; Update runs the timer down and restores. Wreck
 * changes the stored colours themselves, so the restore lands on the darkened ones.
 */
#include "stage_ui/HitFlash.h"

#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(HitFlash)

void HitFlash::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("tint", tint);
    r.Field("wreckTint", wreckTint);
    r.Field("duration", duration);
    r.Field("spark", spark);
    r.Field("alsoTint", alsoTint);
    r.Operation("Flash", &HitFlash::Flash);
    r.Operation("Wreck", &HitFlash::Wreck);
}

void HitFlash::Gather() {
    // Colours are read once, before the first tint; reading them again during a flash would store
    // the tinted colour as the resting one.
    if (gathered_) return;
    gathered_ = true;
    if (auto* own = GetComponent<engine::SpriteRenderer>()) tinted_.push_back({own, own->color});
    for (auto& go : alsoTint)
        if (go)
            if (auto* s = go->GetComponent<engine::SpriteRenderer>()) tinted_.push_back({s, s->color});
}

void HitFlash::Flash() {
    Gather();
    remaining_ = duration;
    Apply(true);
}

void HitFlash::Wreck() {
    Gather();
    for (Tinted& t : tinted_) t.rest = t.rest * wreckTint;
    Flash();
}

void HitFlash::Update() {
    if (remaining_ <= 0) return;
    remaining_ -= engine::Time::unscaledDeltaTime;
    if (remaining_ <= 0) {
        remaining_ = 0;
        Apply(false);
    }
}

void HitFlash::Apply(bool flashing) {
    for (Tinted& t : tinted_)
        if (t.sprite) t.sprite->color = flashing ? t.rest * tint : t.rest;
    if (spark) spark->SetActive(flashing);
}

}  // namespace tankrank
