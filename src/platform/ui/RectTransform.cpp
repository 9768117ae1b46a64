/*
 * Works out where a UI object lies on screen by walking up its parents. Resolve recurses to a root
 * canvas or a parentless transform, and each level on the way back builds its map and rectangle
 * from its parent's, through Place when it has a RectTransform. The size, corner and point queries
 * repeat that walk on every call instead of reading the cached fields, so a changed anchor or size
 * shows at once.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FindComponent.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectTransform)

void RectTransform::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("anchorMin", anchorMin);
    r.Field("anchorMax", anchorMax);
    r.Field("pivot", pivot);
    r.Field("anchoredPosition", anchoredPosition);
    r.Field("sizeDelta", sizeDelta);
}

// Per axis, with a parent from -100 to 100, anchors 0 and 1, sizeDelta -20 and pivot 0.5, the size
// is 200 - 20 = 180, the pivot lands at 0 and the own rectangle starts at -90.
void RectTransform::Place(const RectTransform& rt, const Rect& pr, Rect& own, Vector2& pivotInParent) {
    const Vector2 aMin{pr.x + rt.anchorMin.x * pr.width, pr.y + rt.anchorMin.y * pr.height};
    const Vector2 aMax{pr.x + rt.anchorMax.x * pr.width, pr.y + rt.anchorMax.y * pr.height};
    const Vector2 size = aMax - aMin + rt.sizeDelta;
    pivotInParent = {aMin.x + (aMax.x - aMin.x) * rt.pivot.x + rt.anchoredPosition.x,
                     aMin.y + (aMax.y - aMin.y) * rt.pivot.y + rt.anchoredPosition.y};
    own = {-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
}

void RectTransform::Resolve(const Transform& t, Affine2& toScreen, Rect& rect) {
    const GameObject& go = t.gameObject();
    // A root canvas ends the recursion; a nested canvas is placed like any other object.
    if (const Canvas* canvas = FindComponent<Canvas>(go); canvas && canvas->isRootCanvas()) {
        canvas->ScreenPlacement(toScreen, rect);
        return;
    }
    const RectTransform* rt = FindComponent<RectTransform>(go);
    // With no parent area the anchors have no effect, so sizeDelta is the whole size.
    if (!t.parent()) {
        // Not under a canvas: the transform's own placement, taken as pixels.
        toScreen =
            Affine2::TRS({t.localPosition.x, t.localPosition.y}, t.localRotation, {t.localScale.x, t.localScale.y});
        rect =
            rt ? Rect{-rt->pivot.x * rt->sizeDelta.x, -rt->pivot.y * rt->sizeDelta.y, rt->sizeDelta.x, rt->sizeDelta.y}
               : Rect{};
        return;
    }
    Affine2 parentMap;
    Rect parentRect;
    Resolve(*t.parent(), parentMap, parentRect);
    Vector2 pivotPos{t.localPosition.x, t.localPosition.y};
    // Place overwrites pivotPos, so localPosition counts only for objects without a RectTransform.
    // Those pass on the parent's rectangle, shifted to their own origin, for children to anchor
    // to.
    if (rt) Place(*rt, parentRect, rect, pivotPos);
    else rect = Rect{parentRect.x - pivotPos.x, parentRect.y - pivotPos.y, parentRect.width, parentRect.height};
    toScreen = parentMap * Affine2::TRS(pivotPos, t.localRotation, {t.localScale.x, t.localScale.y});
}

Rect RectTransform::rect() const {
    Affine2 m;
    Rect r;
    Resolve(transform(), m, r);
    return r;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect parentRect;
    if (Transform* p = transform().parent()) {
        Affine2 m;
        Resolve(*p, m, parentRect);
    }
    // Solves Place's size formula for sizeDelta: size 300 with anchors 0 and 1 in a parent 200
    // wide gives 100. Without a parent the rectangle is zero and sizeDelta becomes the size
    // itself.
    if (axis == 0) sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parentRect.width;
    else sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parentRect.height;
}

Affine2 RectTransform::LocalToScreen() const {
    Affine2 m;
    Rect r;
    Resolve(transform(), m, r);
    return m;
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Affine2 m;
    Rect r;
    Resolve(transform(), m, r);
    const Vector2 c[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) {
        Vector2 p = m.Apply(c[i]);
        corners[i] = Vector3(p.x, p.y, 0);
    }
}

Vector2 RectTransform::ScreenCenter() const {
    Affine2 m;
    Rect r;
    Resolve(transform(), m, r);
    return m.Apply(r.center());
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vector2 screenPoint, Vector2& local) {
    Affine2 m;
    Rect r;
    Resolve(rt.transform(), m, r);
    // A collapsed map has no inverse, so this test must come before Inverse.
    if (m.Degenerate()) return false;
    local = m.Inverse().Apply(screenPoint);
    return true;
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rt, Vector2 screenPoint) {
    Affine2 m;
    Rect r;
    Resolve(rt.transform(), m, r);
    if (m.Degenerate()) return false;
    return r.Contains(m.Inverse().Apply(screenPoint));
}

}  // namespace engine
