#pragma once
// Fits its UI rectangle to the device's safe area when created, and again whenever the screen or
// its safe area changes (a phone rotated, a browser window resized).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"

namespace engine {
class RectTransform;
}

namespace tankrank {

class UISafeArea : public engine::Component {
    ENGINE_COMPONENT(UISafeArea, engine::Component)
public:
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Rect safeArea;      ///< screen pixels
    engine::Vector2 minAnchor;  ///< fractions of the screen
    engine::Vector2 maxAnchor;

    void Awake() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    /// Reads the safe area and the screen size and sets the anchors from them.
    void Fit();
    engine::Vector2 fittedScreen_;  ///< the screen size of the last fit
};

}  // namespace tankrank
