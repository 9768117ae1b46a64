#include "platform/ui/Text.h"

#include "platform/core/Reflector.h"
#include "platform/render/Renderer.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(Text)

void Text::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("text", text);
    r.Field("fontSize", fontSize);
    r.Field("alignment", alignment);
    r.Field("wrap", wrap);
    r.Field("bold", bold);
    r.Field("lineSpacing", lineSpacing);
    r.Field("shadowColor", shadowColor);
    r.Operation("SetText", &Text::SetText);
}

void Text::Draw(DrawContext& ctx) {
    if (text.empty()) return;
    const Color c = drawColor();
    if (c.a <= 0) return;
    const float scale = ctx.pixelScale();
    TextStyle style;
    style.pixelSize = std::max(1, int(std::lround(float(fontSize) * scale)));
    style.color = c;
    style.anchor = alignment;
    style.wrap = wrap;
    style.bold = bold;
    style.lineSpacing = lineSpacing;
    style.angle = ctx.angle();
    SDL_FRect dest = ctx.WindowRect();
    if (shadowColor.a > 0) {
        TextStyle s = style;
        s.color = shadowColor * Color(1, 1, 1, c.a);
        SDL_FRect d = dest;
        const float off = std::max(1.f, 2 * scale);
        d.x += off;
        d.y += off;
        ctx.renderer.DrawText(text, d, s);
    }
    ctx.renderer.DrawText(text, dest, style);
}

Vector2 Text::PreferredSize(float width) const {
    return Renderer::MeasureText(text, fontSize, wrap ? width : 0, bold, lineSpacing);
}

}  // namespace engine
