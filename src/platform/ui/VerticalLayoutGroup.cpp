/*
 * Measures a column of children and places them from top to bottom. Arrange takes the stack's
 * height from PreferredSize, so measuring and placing rely on the same child sizes and spacing.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/core/Reflector.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup)

void VerticalLayoutGroup::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("spacing", spacing);
    r.Field("childControlWidth", childControlWidth);
}

Vector2 VerticalLayoutGroup::PreferredSize(float width, std::span<RectTransform* const> children) const {
    const float inner = width - padding.horizontal();
    float h = 0, w = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        Vector2 s = ChildSize(*children[i], inner);
        // Spacing goes between children only: heights 20 and 30 with spacing 10 make 60.
        h += s.y + (i > 0 ? spacing : 0);
        w = std::max(w, s.x);
    }
    return {w + padding.horizontal(), h + padding.vertical()};
}

void VerticalLayoutGroup::Arrange(const Rect& rect, std::span<RectTransform* const> children) {
    const Vector2 inner{rect.width - padding.horizontal(), rect.height - padding.vertical()};
    const Vector2 used = PreferredSize(rect.width, children) - Vector2{padding.horizontal(), padding.vertical()};
    // The width is zero because only the vertical offset is used; x is aligned for each child
    // below.
    const Vector2 off = AlignOffset(inner, {0, used.y});
    // y falls as the column grows: top padding 8 and offset 5 start it at -13, and a child 20 high
    // with spacing 10 puts the next at -43.
    float y = -padding.top - off.y;
    for (RectTransform* c : children) {
        Vector2 s = ChildSize(*c, inner.x);
        if (childControlWidth) s.x = inner.x;
        const float x = padding.left + (childControlWidth ? 0 : AlignOffset(inner, s).x);
        PlaceChild(*c, rect, {x, y}, s);
        y -= s.y + spacing;
    }
}

}  // namespace engine
