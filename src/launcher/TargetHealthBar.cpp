/*
 * Shows a health fraction by resizing a sprite and shifting its centre.
 */
#include "launcher/TargetHealthBar.h"

#include "platform/core/Reflector.h"

#include <algorithm>
#include <cmath>

namespace tankrank {

ENGINE_REGISTER_COMPONENT(TargetHealthBar)

void TargetHealthBar::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("fill", fill);
    r.Field("width", width);
    r.Operation("SetFraction", &TargetHealthBar::SetFraction);
}

void TargetHealthBar::SetFraction(float fraction) {
    engine::GameObject* f = fill.get();
    if (!f) return;
    // Clamping would let NaN through, so non-finite input shows an empty bar.
    const float shown = std::isfinite(fraction) ? std::clamp(fraction, 0.f, 1.f) : 0.f;
    f->transform.localScale.x = shown * width;
    // Width 2 at 0.25: 0.5 wide, centred at -0.75, spanning -1 to -0.5.
    f->transform.localPosition.x = -(1 - shown) * width * 0.5f;
}

}  // namespace tankrank
