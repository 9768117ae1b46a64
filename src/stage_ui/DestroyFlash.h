#pragma once
// A full-screen image that flashes when a tank is destroyed and fades by 0.007 of opacity per
// frame (not per second): from 0.8 the flash lasts 115 frames. A new flash restarts the fade.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
}

namespace tankrank {

class DestroyFlash : public engine::Component {
    ENGINE_COMPONENT(DestroyFlash, engine::Component)
public:
    static constexpr float kFadePerFrame = 0.007f;

    engine::Ref<engine::Image> _flashImage;  ///< the object's own image, taken when first enabled
    float alphaValue = 0;                    ///< current opacity; just below 0 draws transparent

    /// Finds the scene's DestroyFlash and restarts its fade from `alpha`.
    static void OnDestroyFlashEffect(float alpha);
    /// Does nothing (kept for bindings).
    void Flash() {}

    DestroyFlash() = default;
    DestroyFlash(const DestroyFlash& o) : Component(o), alphaValue(o.alphaValue) {}

    void OnEnable() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    void ApplyAlpha();
    bool enabledOnce_ = false;
};

}  // namespace tankrank
