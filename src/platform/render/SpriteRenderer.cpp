/*
 * Turns a sprite and its object's transform into a world box (GetBounds) and a pixel rectangle
 * (Draw). Both size the picture by the absolute scale, so a negative scale never gives a negative
 * size; Draw turns it into a mirror flag instead. Draw then passes the rectangle, tint, angle,
 * pivot and flags to the renderer. Without a sprite both do nothing.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Reflector.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(SpriteRenderer)

void SpriteRenderer::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("sprite", sprite);
    r.Field("color", color);
    r.Field("flipX", flipX);
    r.Field("flipY", flipY);
    r.Field("material", material);
}

Color SpriteRenderer::drawnColor() const { return material ? color * material->color : color; }

bool SpriteRenderer::GetBounds(Vector2& min, Vector2& max) const {
    if (!sprite) return false;
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    Vector2 size = sprite->worldSize();
    float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    // Corners relative to the position, before rotation.
    float x0 = -sprite->pivot.x * w, x1 = x0 + w;
    float y0 = -sprite->pivot.y * h, y1 = y0 + h;
    float a = t.rotation() * 3.14159265f / 180.f;
    float c = std::cos(a), s = std::sin(a);
    Vector3 p = t.position();
    // Starts inside out, so the first corner replaces both ends. A centred 2 x 1 sprite turned 90
    // degrees ends up 1 wide and 2 high.
    min = {1e30f, 1e30f};
    max = {-1e30f, -1e30f};
    for (float x : {x0, x1})
        for (float y : {y0, y1}) {
            Vector2 q{p.x + x * c - y * s, p.y + x * s + y * c};
            min = {std::min(min.x, q.x), std::min(min.y, q.y)};
            max = {std::max(max.x, q.x), std::max(max.y, q.y)};
        }
    return true;
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) {
    if (!sprite) return;
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    float k = camera.pixelsPerUnit();
    Vector2 size = sprite->worldSize();
    float w = size.x * std::fabs(scale.x) * k, h = size.y * std::fabs(scale.y) * k;
    // Also ends the drawing when either scale is 0.
    if (w < 0.5f || h < 0.5f) return;
    Vector3 screen = camera.WorldToScreenPoint(t.position());
    float sy = camera.pixelHeight() - screen.y;  // to drawing coordinates (y down)
    // The pivot sits on the position; a flip mirrors the picture about the pivot.
    bool fx = flipX != (scale.x < 0), fy = flipY != (scale.y < 0);
    float px = fx ? 1 - sprite->pivot.x : sprite->pivot.x;
    float py = fy ? 1 - sprite->pivot.y : sprite->pivot.y;
    // The pivot is measured from the bottom and dest from its top edge: with py 0.25 and h 40 the
    // top lies 30 pixels above sy.
    SDL_FRect dest{screen.x - px * w, sy - (1 - py) * h, w, h};
    DrawOptions o;
    o.tint = drawnColor();
    o.angle = t.rotation();
    o.pivot = {px, 1 - py};
    o.flipX = fx;
    o.flipY = fy;
    renderer.DrawSprite(*sprite, dest, o);
    // Same rectangle and vertical flip, opposite horizontal flip, angle in whole degrees.
    if (turnsRound) renderer.PrepareSprite(sprite, dest, int(std::lround(o.angle)), !fx, fy);
}

}  // namespace engine
