/*
 * Lays children out as a table of equal cells, filled left to right and then downwards. Columns
 * settles the column count for both measuring and placing, so the two agree for the same width and
 * child count. Arrange measures the block with PreferredSize, shifts it by the alignment offset
 * and hands each cell to PlaceChild.
 */
#include "platform/ui/GridLayoutGroup.h"

#include "platform/core/Reflector.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(GridLayoutGroup)

void GridLayoutGroup::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("cellSize", cellSize);
    r.Field("spacing", spacing);
    r.Field("constraint", constraint);
    r.Field("constraintCount", constraintCount);
}

int GridLayoutGroup::Columns(float width, int childCount) const {
    int cols = 1;
    // The Flexible count adds one spacing because n columns have n - 1 gaps: width 320, no
    // padding, cells 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps an exact fit from
    // rounding down.
    if (constraint == Constraint::FixedColumnCount) cols = std::max(1, constraintCount);
    else if (cellSize.x + spacing.x > 0)
        cols = std::max(
            1, int(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    // Capping at the child count keeps empty columns out of the aligned block; the minimum of 1
    // keeps the divisions by cols valid.
    return std::max(1, std::min(cols, std::max(1, childCount)));
}

Vector2 GridLayoutGroup::PreferredSize(float width, std::span<RectTransform* const> children) const {
    const int n = int(children.size());
    const int cols = Columns(width, n);
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    const float w = float(cols) * cellSize.x + float(std::max(0, cols - 1)) * spacing.x;
    const float h = float(rows) * cellSize.y + float(std::max(0, rows - 1)) * spacing.y;
    return {w + padding.horizontal(), h + padding.vertical()};
}

void GridLayoutGroup::Arrange(const Rect& rect, std::span<RectTransform* const> children) {
    const int n = int(children.size());
    const int cols = Columns(rect.width, n);
    const Vector2 inner{rect.width - padding.horizontal(), rect.height - padding.vertical()};
    const Vector2 used = PreferredSize(rect.width, children) - Vector2{padding.horizontal(), padding.vertical()};
    const Vector2 off = AlignOffset(inner, used);
    for (int i = 0; i < n; ++i) {
        const int col = i % cols, row = i / cols;
        const Vector2 topLeft{padding.left + off.x + float(col) * (cellSize.x + spacing.x),
                              -padding.top - off.y - float(row) * (cellSize.y + spacing.y)};
        PlaceChild(*children[size_t(i)], rect, topLeft, cellSize);
    }
}

}  // namespace engine
