#pragma once
// Stacks the children from the top, `spacing` apart, inside the padding. With childControlWidth the
// children take the full inner width; otherwise they keep theirs and are aligned by childAlignment.
#include "platform/ui/LayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(VerticalLayoutGroup, LayoutGroup)
public:
    float spacing = 0;
    bool childControlWidth = true;

    void Reflect(Reflector& r) override;
    void Arrange(const Rect& rect, std::span<RectTransform* const> children) override;
    [[nodiscard]] Vector2 PreferredSize(float width, std::span<RectTransform* const> children) const override;
};

}  // namespace engine
