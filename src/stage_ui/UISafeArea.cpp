#include "stage_ui/UISafeArea.h"

#include "platform/core/Reflector.h"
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
    const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    fittedScreen_ = {w, h};
    if (w <= 0 || h <= 0 || !rectTransform) return;
    minAnchor = {safeArea.x / w, safeArea.y / h};
    maxAnchor = {(safeArea.x + safeArea.width) / w, (safeArea.y + safeArea.height) / h};
    rectTransform->anchorMin = minAnchor;
    rectTransform->anchorMax = maxAnchor;
}

}  // namespace tankrank
