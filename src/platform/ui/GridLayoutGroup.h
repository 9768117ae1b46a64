#pragma once
// Places the children in cells of cellSize, row by row from the top-left, `spacing` apart. The
// column count fits the width (Flexible) or is fixed (FixedColumnCount with constraintCount).
#include "platform/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(GridLayoutGroup, LayoutGroup)
public:
    enum class Constraint { Flexible = 0, FixedColumnCount = 1 };

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Reflect(Reflector& r) override;
    void Arrange(const Rect& rect, std::span<RectTransform* const> children) override;
    [[nodiscard]] Vector2 PreferredSize(float width, std::span<RectTransform* const> children) const override;
    /// Columns used for a rectangle `width` wide.
    [[nodiscard]] int Columns(float width, int childCount) const;
};

}  // namespace engine
