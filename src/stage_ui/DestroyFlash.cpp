#include "stage_ui/DestroyFlash.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflector.h"
#include "platform/ui/Image.h"
#include "stage/DestroyUtl.h"

#include <algorithm>

namespace tankrank {

ENGINE_REGISTER_COMPONENT(DestroyFlash)

void DestroyFlash::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("_flashImage", _flashImage);
    r.Field("alphaValue", alphaValue);
    r.Operation("Flash", &DestroyFlash::Flash);
}

void DestroyFlash::OnEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    // A tank's destruction asks for the flash; heard for the rest of the run (the call finds the
    // scene's flash, if any).
    static const engine::Connection hearing =
        DestroyUtl::DestroyFlashRequested.Subscribe(&DestroyFlash::OnDestroyFlashEffect);
    _flashImage = GetComponent<engine::Image>();
    ApplyAlpha();
}

void DestroyFlash::Update() {
    // Stops the fade once it has run out: 0.01 goes to 0.003, then to -0.004, which is drawn as 0
    // and not lowered further.
    if (alphaValue <= 0) return;
    alphaValue -= kFadePerFrame;
    ApplyAlpha();
}

void DestroyFlash::OnDestroyFlashEffect(float alpha) {
    auto* flash = engine::FindObjectOfType<DestroyFlash>();
    if (!flash) return;
    flash->alphaValue = alpha;
    flash->ApplyAlpha();
}

void DestroyFlash::ApplyAlpha() {
    // The colour stays; only the opacity follows alphaValue (a value just below 0 draws as 0).
    if (_flashImage) _flashImage->color.a = std::max(0.f, alphaValue);
}

}  // namespace tankrank
