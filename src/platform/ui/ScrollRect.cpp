/*
 * Scrolls a content rectangle inside a view by changing the content's anchoredPosition. Bounds
 * measures both rectangles in the view's space; from these, ClampOffset finds the correction at
 * the ends and the normalized positions are read or set. Drag, wheel and setter moves go through
 * MoveContent, while LateUpdate advances the glide, clamps and measures the drag speed that a
 * release leaves behind as the glide. NotifyIfMoved comes last in each path, so listeners see the
 * clamped position.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(ScrollRect)

void ScrollRect::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("content", content);
    r.Field("viewport", viewport);
    r.Field("horizontal", horizontal);
    r.Field("vertical", vertical);
    r.Field("inertia", inertia);
    r.Field("decelerationRate", decelerationRate);
    r.Field("scrollSensitivity", scrollSensitivity);
    r.Field("onValueChanged", onValueChanged);
}

const RectTransform* ScrollRect::View() const {
    if (viewport) return viewport.get();
    return GetComponent<RectTransform>();
}

void ScrollRect::Bounds(Rect& cb, Rect& vb) const {
    const RectTransform* view = View();
    cb = vb = Rect{};
    if (!view || !content) return;
    Affine2 vm, cm;
    Rect cr;
    RectTransform::Resolve(view->transform(), vm, vb);
    RectTransform::Resolve(content->transform(), cm, cr);
    if (vm.Degenerate()) return;
    // Content space to screen, then screen to view space. All four corners are mapped because a
    // rotated content's bounds are not given by two of them.
    const Affine2 toView = vm.Inverse() * cm;
    const Vector2 c[4] = {toView.Apply(cr.min()), toView.Apply({cr.xMin(), cr.yMax()}), toView.Apply(cr.max()),
                          toView.Apply({cr.xMax(), cr.yMin()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    cb = Rect::MinMax(x0, y0, x1, y1);
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* c = content.get();
    const RectTransform* view = View();
    if (!c || !view || (delta.x == 0 && delta.y == 0)) return;
    // Viewport units → units of the content's parent (the same when the content sits in the viewport).
    Affine2 vm, pm;
    Rect r;
    RectTransform::Resolve(view->transform(), vm, r);
    // The delta is converted as a vector, not a point, since only the scale and rotation between
    // the two spaces matter to a move.
    if (Transform* p = c->transform().parent()) RectTransform::Resolve(*p, pm, r);
    else pm = vm;
    if (pm.Degenerate()) return;
    const Vector2 d = pm.Inverse().ApplyVector(vm.ApplyVector(delta));
    c->anchoredPosition += d;
}

// Works per enabled axis, and 0 means no correction. With a view from -100 to 100 and content from
// -50 to 250, the bottom edge is 50 too high, so off.y is -50. Content smaller than the view is
// pinned to the top, or to the left.
Vector2 ScrollRect::ClampOffset() const {
    Rect cb, vb;
    Bounds(cb, vb);
    Vector2 off;
    if (vertical) {
        if (cb.height <= vb.height || cb.yMax() < vb.yMax()) off.y = vb.yMax() - cb.yMax();  // keep the top in view
        else if (cb.yMin() > vb.yMin()) off.y = vb.yMin() - cb.yMin();
    }
    if (horizontal) {
        if (cb.width <= vb.width || cb.xMin() > vb.xMin()) off.x = vb.xMin() - cb.xMin();
        else if (cb.xMax() < vb.xMax()) off.x = vb.xMax() - cb.xMax();
    }
    return off;
}

// With a view 200 high from -100 and content 300 high from -150, the result is (-100 + 150) / 100
// = 0.5. Content that fits has no range to divide by and reports its resting end: 1 for the top, 0
// for the left.
float ScrollRect::NormalizedOnAxis(int axis) const {
    Rect cb, vb;
    Bounds(cb, vb);
    if (axis == 1) {
        if (cb.height <= vb.height) return 1;
        return (vb.yMin() - cb.yMin()) / (cb.height - vb.height);
    }
    if (cb.width <= vb.width) return 0;
    return (vb.xMin() - cb.xMin()) / (cb.width - vb.width);
}

void ScrollRect::SetNormalizedOnAxis(int axis, float value) {
    value = Mathf::Clamp01(value);
    Rect cb, vb;
    Bounds(cb, vb);
    // Any glide left running would carry the content away from the requested position in the next
    // LateUpdate.
    velocity = {};
    if (axis == 1) {
        // The inverse of NormalizedOnAxis: value 0.5 with the same 300 and 200 heights puts the
        // content's bottom at -100 - 0.5 * 100 = -150.
        const float target =
            cb.height <= vb.height ? vb.yMax() - cb.height : vb.yMin() - value * (cb.height - vb.height);
        MoveContent({0, target - cb.yMin()});
    } else {
        const float target = cb.width <= vb.width ? vb.xMin() : vb.xMin() - value * (cb.width - vb.width);
        MoveContent({target - cb.xMin(), 0});
    }
    NotifyIfMoved();
}

float ScrollRect::verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(1, v); }
float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(0, v); }

void ScrollRect::NotifyIfMoved() {
    const float n = verticalNormalizedPosition();
    if (std::fabs(n - lastNotified_) < 1e-6f) return;
    // Stored before the call, so a listener that sets the same position again does not set off
    // another notification.
    lastNotified_ = n;
    onValueChanged.Invoke(n);
}

void ScrollRect::OnEnable() {
    dragging_ = false;
    velocity = {};
    // Keeps a move made while disabled from counting as drag speed.
    if (content) previousPosition_ = content->anchoredPosition;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    const RectTransform* view = View();
    if (!content || !view) return;
    // From the press point, so the content moves with the finger from where it went down.
    if (!RectTransform::ScreenPointToLocalPointInRectangle(*view, e.pressPosition, pointerStartLocal_)) return;
    contentStart_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    const RectTransform* view = View();
    if (!dragging_ || !content || !view) return;
    Vector2 local;
    if (!RectTransform::ScreenPointToLocalPointInRectangle(*view, e.position, local)) return;
    // The whole distance since the press, not the step since the last event. After overshooting an
    // end, the finger must come back by the overshoot before the content moves again.
    Vector2 delta = local - pointerStartLocal_;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    // From where the drag began: the content follows the finger exactly.
    content->anchoredPosition = contentStart_;
    MoveContent(delta);
    // Measured after the first move, because the correction depends on where that move put the
    // content.
    MoveContent(ClampOffset());
    NotifyIfMoved();
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content) return;
    // A view that scrolls only sideways takes the vertical wheel movement for its x axis.
    Vector2 d{horizontal && !vertical ? e.scrollDelta.y : e.scrollDelta.x, vertical ? -e.scrollDelta.y : 0};
    if (!horizontal) d.x = 0;
    d = d * scrollSensitivity;
    // Speed v decaying at this rate travels v / -ln(rate) in all. At 0.135 that divisor is about
    // 2, so a notch of 60 units adds about 120 units per second. The floor of 1e-4 keeps the
    // logarithm finite at rate 0.
    if (inertia) {
        // A glide that covers about scrollSensitivity per notch.
        velocity += d * -std::log(std::max(1e-4f, decelerationRate));
    } else {
        MoveContent(d);
        MoveContent(ClampOffset());
        NotifyIfMoved();
    }
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime;
    if (!dragging_ && (velocity.x != 0 || velocity.y != 0) && dt > 0) {
        // Raising the rate to dt makes the decay independent of frame rate: two half-second steps
        // slow the glide as much as one full second.
        velocity *= std::pow(decelerationRate, dt);
        // Exponential decay does not reach zero by itself, so speeds under one unit per second are
        // cut off.
        if (std::fabs(velocity.x) < 1) velocity.x = 0;
        if (std::fabs(velocity.y) < 1) velocity.y = 0;
        c->anchoredPosition += velocity * dt;
    }
    // Runs without a glide too, since the content or view may have changed size.
    const Vector2 off = ClampOffset();
    if (off.x != 0 || off.y != 0) {
        MoveContent(off);
        if (off.x != 0) velocity.x = 0;
        if (off.y != 0) velocity.y = 0;
    }
    // Blends towards this frame's measured speed, by 20% at dt 0.02, so one uneven frame does not
    // decide the flick and a finger held still lets the speed fade. It follows the clamp, so
    // pulling against an end adds no speed.
    if (dragging_ && inertia && dt > 0) {
        const Vector2 v = (c->anchoredPosition - previousPosition_) / dt;
        velocity = Vector2::Lerp(velocity, v, dt * 10);
    }
    previousPosition_ = c->anchoredPosition;
    NotifyIfMoved();
}

}  // namespace engine
