#pragma once
// Sizes its own rectangle to what its content needs: the children of a layout group on the same
// object (a list that grows with its rows), or the text of a Text on it.
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace engine {

class ContentSizeFitter : public Component {
    ENGINE_COMPONENT(ContentSizeFitter, Component)
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::PreferredSize;

    void Reflect(Reflector& r) override;

    /// What the object's content needs for a rectangle `width` wide (canvas units).
    [[nodiscard]] static Vector2 PreferredSizeOf(const GameObject& go, float width);
};

}  // namespace engine
