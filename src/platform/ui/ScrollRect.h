#pragma once
// A scrolling view: `content` (a child of `viewport`, usually sized by a content-size fitter)
// moves inside the viewport by dragging and by the mouse wheel, glides on with inertia after a
// flick, and is clamped so that it never leaves a gap at either end. verticalNormalizedPosition
// reads and sets the position: 1 = top, 0 = bottom. Give the viewport a RectMask2D to clip rows.
#include "platform/core/Component.h"
#include "platform/core/HandlerList.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Rect.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    ENGINE_COMPONENT(ScrollRect, Component)
public:
    Ref<RectTransform> content;
    /// The visible area; this object's own rectangle when not set.
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    /// Fraction of the speed kept after one second of gliding.
    float decelerationRate = 0.135f;
    /// Canvas units per wheel notch.
    float scrollSensitivity = 60;
    /// Raised with the new verticalNormalizedPosition whenever the content moves.
    HandlerList<float> onValueChanged;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void LateUpdate() override;

    [[nodiscard]] float verticalNormalizedPosition() const;
    /// Moves the content (clamped to 0..1); stops any glide.
    void SetVerticalNormalizedPosition(float value);
    [[nodiscard]] float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    /// Units per second of the glide (content's parent space).
    Vector2 velocity;
    void StopMovement() { velocity = {}; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    /// Content and view rectangles in the viewport's local space.
    void Bounds(Rect& contentBounds, Rect& viewBounds) const;

private:
    [[nodiscard]] const RectTransform* View() const;
    /// Moves the content by `delta` (viewport units).
    void MoveContent(Vector2 delta);
    /// The move that puts the content back within the view.
    [[nodiscard]] Vector2 ClampOffset() const;
    [[nodiscard]] float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(int axis, float value);
    void NotifyIfMoved();

    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStart_;
    Vector2 previousPosition_;
    float lastNotified_ = -1;
};

}  // namespace engine
