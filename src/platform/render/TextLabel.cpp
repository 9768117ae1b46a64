/*
 * Measures text at a pixel size, converts the result to world units and places it by its anchor.
 * GetBounds and Draw share Layout: the bounds need no camera and so use a fixed size, while Draw
 * uses the size the camera's zoom calls for. Both give up on empty text or when no font is
 * returned.
 */
#include "platform/render/TextLabel.h"

#include "platform/core/Reflector.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kMeasureSize = 32;  ///< pixel size at which bounds are measured

}  // namespace

ENGINE_REGISTER_COMPONENT(TextLabel)

void TextLabel::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("text", text);
    r.Field("color", color);
    r.Field("characterSize", characterSize);
    r.Field("anchor", anchor);
    r.Field("bold", bold);
    r.Field("wrapWidth", wrapWidth);
}

// World y points up, so the top edge lies above the position by fy of the height: a 4 x 2 block
// anchored MiddleCenter gets topLeft (-2, 1).
void TextLabel::Layout(float unitsPerPixel, int pixelSize, Vector2& size, Vector2& topLeft) const {
    Vector2 px = Renderer::MeasureText(text, pixelSize, wrapWidth > 0 ? wrapWidth / unitsPerPixel : 0, bold);
    size = px * unitsPerPixel;
    const auto [fx, fy] = AnchorFractions(anchor);
    topLeft = {-fx * size.x, fy * size.y};
}

bool TextLabel::GetBounds(Vector2& min, Vector2& max) const {
    if (text.empty()) return false;
    Font* f = Font::Get(kMeasureSize, bold);
    if (!f) return false;
    Vector3 scale = transform().lossyScale();
    float upp = characterSize * std::fabs(scale.y) / float(f->lineHeight());
    Vector2 size, tl;
    Layout(upp, kMeasureSize, size, tl);
    Vector3 p = transform().position();
    // Generous box: the block may be rotated about the position.
    float r = std::sqrt(size.x * size.x + size.y * size.y);
    // No corner is further from the position than the block's diagonal, whatever the anchor or
    // angle: a 3 x 4 block gives r = 5.
    min = {p.x - r, p.y - r};
    max = {p.x + r, p.y + r};
    return true;
}

void TextLabel::Draw(Renderer& renderer, const Camera& camera) {
    if (text.empty()) return;
    Vector3 scale = transform().lossyScale();
    float lineWorld = characterSize * std::fabs(scale.y);
    float k = camera.pixelsPerUnit();
    // A 0.5 unit line at 100 pixels per unit is 50 pixels, which gives size 43.
    int pixelSize = std::clamp(int(std::lround(lineWorld * k / 1.17f)), 4, 512);
    Font* f = Font::Get(pixelSize, bold);
    if (!f) return;
    float upp = 1.0f / k;
    Vector2 size, tl;
    Layout(upp, pixelSize, size, tl);
    Vector3 s = camera.WorldToScreenPoint(transform().position());
    float H = float(camera.pixelHeight());
    const auto [fx, fy] = AnchorFractions(anchor);
    float wpx = size.x * k, hpx = size.y * k;
    // H - s.y turns the position to y down; with fy 1 the block ends at it.
    SDL_FRect rect{s.x - fx * wpx, (H - s.y) - fy * hpx, wpx + 1, hpx};
    TextStyle st;
    st.pixelSize = pixelSize;
    st.color = color;
    st.anchor = anchor;
    st.wrap = wrapWidth > 0;
    st.bold = bold;
    st.angle = transform().rotation();
    renderer.DrawText(text, rect, st);
}

}  // namespace engine
