#pragma once
// Fits its UI rectangle to the device's safe area once, when created.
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
    engine::Rect safeArea;        ///< screen pixels
    engine::Vector2 minAnchor;    ///< fractions of the screen
    engine::Vector2 maxAnchor;

    void Awake() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
