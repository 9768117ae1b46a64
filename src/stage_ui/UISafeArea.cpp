/*
 * Turns the device's safe area into anchors, so the rectangle keeps clear of the unusable screen
 * edges. Update compares the screen with the values of the last fit and calls Fit only on a
 * difference.
 */
#include "stage_ui/UISafeArea.h"

#include "platform/core/Reflector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(UISafeArea)

void UISafeArea::Reflect(engine::Reflector& r) { Super::Reflect(r); }

void UISafeArea::Awake() { Fit(); }

void UISafeArea::Update() {
    const engine::Vector2 screen{float(engine::Screen::width()), float(engine::Screen::height())};
    if (screen != fittedScreen_ || engine::Screen::safeArea() != safeArea) Fit();
}

void UISafeArea::Fit() {
    rectTransform = GetComponent<engine::RectTransform>();
    safeArea = engine::Screen::safeArea();
    fittedScreen_ = {float(engine::Screen::width()), float(engine::Screen::height())};
    // Fractions of the part of the screen its canvas lays out in (the whole screen, or the
    // centred column of a wide window).
    engine::Rect area = engine::Screen::interfaceArea();
    // The loop does not stop at the first canvas, so with nested canvases the outermost one
    // decides.
    for (engine::Transform* t = transform().parent(); t; t = t->parent())
        if (auto* canvas = t->gameObject().GetComponent<engine::Canvas>()) area = canvas->layoutArea();
    const float w = area.width, h = area.height;
    if (w <= 0 || h <= 0 || !rectTransform) return;
    // Clipping keeps the anchors within 0 to 1. For a column at x 500, 1000 wide, in a fully safe
    // window 2000 wide, they are 0 and 1; unclipped they would be -0.5 and 1.5.
    const engine::Rect safe = safeArea.Intersect(area);
    minAnchor = {(safe.x - area.x) / w, (safe.y - area.y) / h};
    maxAnchor = {(safe.x + safe.width - area.x) / w, (safe.y + safe.height - area.y) / h};
    rectTransform->anchorMin = minAnchor;
    rectTransform->anchorMax = maxAnchor;
}

}  // namespace tankrank
