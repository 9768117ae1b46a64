/*
 * Signs the canvas up with the CanvasSystem while it is enabled and works out its place on the
 * screen. layoutArea picks the pixels, scaleFactor the pixels per unit, and ScreenPlacement
 * combines them into a rectangle and a map.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Reflector.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/FindComponent.h"
#include "platform/ui/Screen.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas)

void Canvas::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("referenceResolution", referenceResolution);
    r.Field("matchWidthOrHeight", matchWidthOrHeight);
    r.Field("sortingOrder", sortingOrder);
    r.Field("spreadWhenWide", spreadWhenWide);
}

void Canvas::OnEnable() {
    if (CanvasSystem* s = CanvasSystem::Current()) s->Register(this);
}

void Canvas::OnDisable() {
    if (CanvasSystem* s = CanvasSystem::Current()) s->Unregister(this);
}

// Any size that is not positive gives 1, as its logarithm would be useless. For 2160 x 1920
// against 1080 x 1920 the logarithms are 1 and 0, so match 0.5 gives 2^0.5, about 1.41.
float Canvas::ScaleFor(float w, float h, Vector2 ref, float match) {
    if (ref.x <= 0 || ref.y <= 0 || w <= 0 || h <= 0) return 1;
    const float lw = std::log2(w / ref.x), lh = std::log2(h / ref.y);
    return std::exp2(lw + (lh - lw) * Mathf::Clamp01(match));
}

float Canvas::scaleFactor() const {
    const Rect area = layoutArea();
    if (spreadWhenWide && area.width > Screen::interfaceArea().width && referenceResolution.y > 0)
        return area.height / referenceResolution.y;
    return ScaleFor(area.width, area.height, referenceResolution, matchWidthOrHeight);
}

Rect Canvas::layoutArea() const {
    if (spreadWhenWide) return {0, 0, float(Screen::width()), float(Screen::height())};
    return Screen::interfaceArea();
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (FindComponent<Canvas>(p->gameObject())) return false;
    return true;
}

void Canvas::ScreenPlacement(Affine2& toScreen, Rect& rect) const {
    const Rect area = layoutArea();
    const float w = area.width, h = area.height, s = scaleFactor();
    // Canvas units have their origin in the middle of the area: 1080 x 1920 pixels at scale 2 give
    // a 540 x 960 rectangle starting at (-270, -480).
    rect = {-w / (2 * s), -h / (2 * s), w / s, h / s};
    toScreen = {s, 0, 0, s, area.x + w / 2, area.y + h / 2};
}

}  // namespace engine
