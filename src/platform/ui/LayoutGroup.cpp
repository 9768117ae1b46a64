/*
 * Supplies the shared steps of layout groups: choosing the children, measuring them, aligning the
 * block and writing positions. Offsets from AlignOffset count downwards in y, while PlaceChild
 * expects y up, so a group subtracts them.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/FindComponent.h"
#include "platform/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LayoutGroup)

void LayoutGroup::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("padding", padding);
    r.Field("childAlignment", childAlignment);
}

void LayoutGroup::CollectChildren(const Transform& t, std::vector<RectTransform*>& out) {
    out.clear();
    for (Transform* c : t.children()) {
        GameObject& go = c->gameObject();
        if (!go.activeSelf() || go.destroyPending()) continue;
        if (auto* rt = FindComponent<RectTransform>(go)) out.push_back(rt);
    }
}

Vector2 LayoutGroup::ChildSize(const RectTransform& child, float availableWidth) {
    Vector2 size = child.sizeDelta;
    if (auto* fitter = FindComponent<ContentSizeFitter>(child.gameObject())) {
        // A child fitted horizontally has no width of its own yet, so 0 makes the call below
        // measure it at availableWidth.
        const float w = fitter->horizontalFit != ContentSizeFitter::FitMode::Unconstrained ? 0 : size.x;
        Vector2 pref = ContentSizeFitter::PreferredSizeOf(child.gameObject(), w > 0 ? w : availableWidth);
        if (fitter->horizontalFit != ContentSizeFitter::FitMode::Unconstrained) size.x = pref.x;
        if (fitter->verticalFit != ContentSizeFitter::FitMode::Unconstrained) size.y = pref.y;
    }
    return size;
}

void LayoutGroup::PlaceChild(RectTransform& child, const Rect&, Vector2 topLeft, Vector2 size) {
    // Anchored at the parent's top-left corner: positions are measured from there.
    child.anchorMin = {0, 1};
    child.anchorMax = {0, 1};
    child.sizeDelta = size;
    // The anchored position refers to the pivot, not the corner: topLeft (10, -5), size 100 x 40
    // and a centred pivot give (60, -25).
    child.anchoredPosition = {topLeft.x + child.pivot.x * size.x, topLeft.y - (1 - child.pivot.y) * size.y};
}

Vector2 LayoutGroup::AlignOffset(Vector2 inner, Vector2 used) const {
    const Vector2 f = AnchorFractions(childAlignment);
    // Free space of 100 with a fraction of 0.5 shifts the block by 50. The offset turns negative
    // when the children need more than inner.
    return {(inner.x - used.x) * f.x, (inner.y - used.y) * f.y};
}

}  // namespace engine
