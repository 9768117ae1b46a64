/*
 * Turns a graphic's local geometry into window pixels: toScreen is applied first, then y is
 * flipped against screenHeight.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Reflector.h"

#include <SDL.h>

namespace engine {

ENGINE_REGISTER_COMPONENT(Graphic)

void Graphic::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("color", color);
    r.Field("raycastTarget", raycastTarget);
}

Vector2 Graphic::DrawContext::ToWindow(Vector2 local) const {
    Vector2 p = toScreen.Apply(local);
    return {p.x, screenHeight - p.y};
}

SDL_FRect Graphic::DrawContext::WindowRect() const { return WindowRect(rect); }

SDL_FRect Graphic::DrawContext::WindowRect(const Rect& local) const {
    // The centre is mapped but the size is only scaled, so a turned element gives its unturned
    // box; the turn is left to angle().
    const Vector2 c = ToWindow(local.center());
    const Vector2 s = toScreen.Scale();
    const float w = local.width * s.x, h = local.height * s.y;
    return {c.x - w / 2, c.y - h / 2, w, h};
}

}  // namespace engine
