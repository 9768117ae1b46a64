#pragma once
// Base of the components that place their children (active children with a RectTransform, in
// child order): VerticalLayoutGroup and GridLayoutGroup. The layout pass calls Arrange each frame
// before it lays out the children; it rewrites their anchors (top-left), anchoredPosition and,
// where the group controls it, sizeDelta.
#include "platform/core/Component.h"
#include "platform/render/TextAnchor.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectOffset.h"

#include <span>
#include <vector>

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
    ENGINE_COMPONENT(LayoutGroup, Component)
public:
    RectOffset padding;
    /// Where the block of children sits when it is smaller than the rectangle.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void Reflect(Reflector& r) override;

    /// Places `children` inside `rect` (this object's local rectangle).
    virtual void Arrange(const Rect&, std::span<RectTransform* const>) {}
    /// The size the children need, for a rectangle `width` wide.
    [[nodiscard]] virtual Vector2 PreferredSize(float, std::span<RectTransform* const>) const { return {}; }

    /// The children a group places.
    static void CollectChildren(const Transform& t, std::vector<RectTransform*>& out);
    /// A child's size as the group sees it (its own preferred size when a fitter sizes it).
    [[nodiscard]] static Vector2 ChildSize(const RectTransform& child, float availableWidth);
    /// Puts a child with its top-left corner at `topLeft` (parent local space) and `size`.
    static void PlaceChild(RectTransform& child, const Rect& parentRect, Vector2 topLeft, Vector2 size);
    /// Offset of a block of `used` size inside `inner` according to childAlignment.
    [[nodiscard]] Vector2 AlignOffset(Vector2 inner, Vector2 used) const;
};

}  // namespace engine
