#pragma once
// The rectangle of a user-interface element, beside the object's Transform. Placement relative to
// the parent's rectangle: the anchors (fractions of the parent, min and max corner) give a
// reference area; sizeDelta adds to its size; anchoredPosition moves the pivot from the anchors'
// reference point. Units are canvas units (the canvas scaler maps them to pixels). The object's
// localScale and localRotation apply about the pivot; a scale of 0 hides the element and its
// children from drawing and from pointer events.
//
// The layout pass writes the Transform's localPosition (the pivot relative to the parent's pivot)
// so that world positions of UI objects read in screen pixels.
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Affine2.h"
#include "platform/ui/Rect.h"

namespace engine {

class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform, Component)
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    void Reflect(Reflector& r) override;

    /// The rectangle in local space (relative to the pivot, before scale), freshly computed.
    [[nodiscard]] Rect rect() const;
    /// Sets sizeDelta so that the rectangle has this size on the axis (0 = x, 1 = y).
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// Corners in screen pixels (origin bottom-left): bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    /// Centre of the rectangle in screen pixels.
    [[nodiscard]] Vector2 ScreenCenter() const;
    /// Local space → screen pixels; false when the element is collapsed (scale 0).
    [[nodiscard]] Affine2 LocalToScreen() const;

    /// A screen point as a local point of `rect` (relative to its pivot, canvas units). False when
    /// the rectangle is collapsed (scale 0), leaving `localPoint` unchanged.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& localPoint);
    /// Whether the screen point lies inside the rectangle (edges included).
    [[nodiscard]] static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);

    // ---- layout maths, shared by the layout pass and the queries above ----
    /// Rectangle and pivot position of a child placed by these values in `parentRect` (parent local space).
    static void Place(const RectTransform& rt, const Rect& parentRect, Rect& ownRect, Vector2& pivotInParent);
    /// Screen map and local rectangle of any object's transform (through its parents up to the canvas).
    static void Resolve(const Transform& t, Affine2& toScreen, Rect& rect);

    // Filled by the layout pass each frame; read by drawing and hit testing.
    Affine2 cachedToScreen;
    Rect cachedRect;
};

}  // namespace engine
