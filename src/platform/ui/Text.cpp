/*
 * Draws a label, optionally shrunk or cut to its width, with an optional shadow beneath. Draw gets
 * the fitted string and size from Fit, in canvas units, and only then scales the size to pixels.
 * The fitted result is kept between draws because each fit may measure the text many times.
 */
#include "platform/ui/Text.h"

#include "platform/core/Reflector.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Utf8.h"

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
    r.Field("minFontSize", minFontSize);
    r.Field("ellipsis", ellipsis);
    r.Operation("SetText", &Text::SetText);
}

Text::Fitted Text::Fit(const std::string& text, int fontSize, int minFontSize, bool ellipsis, bool bold, float width) {
    Fitted f{fontSize, text};
    const auto fits = [&](const std::string& t, int size) {
        return Renderer::MeasureText(t, size, 0, bold).x <= width;
    };
    if (width <= 0 || fits(text, fontSize)) return f;
    // Shrink: the largest size that fits, down to the least allowed.
    const int least = minFontSize > 0 ? std::min(minFontSize, fontSize) : fontSize;
    // With minFontSize 0 the least size equals fontSize and the loop is skipped. If no size fits,
    // f keeps the smallest one tried, and the cut below measures with it.
    for (int size = fontSize - 1; size >= least; --size) {
        f.fontSize = size;
        if (fits(text, size)) return f;
    }
    if (!ellipsis) return f;
    // Cut: the most characters that fit with "…" after them.
    const std::string dots = "…";
    int lo = 0, hi = utf8::Length(text);
    while (lo < hi) {
        // Rounds up so that the search ends: with lo 3 and hi 4, rounding down would give 3 again
        // and lo would never advance.
        const int mid = (lo + hi + 1) / 2;
        if (fits(utf8::Prefix(text, mid) + dots, f.fontSize)) lo = mid;
        else hi = mid - 1;
    }
    // lo can be 0, which leaves the dots alone.
    f.text = utf8::Prefix(text, lo) + dots;
    return f;
}

void Text::Draw(DrawContext& ctx) {
    if (text.empty()) return;
    const Color c = drawColor();
    if (c.a <= 0) return;
    const float scale = ctx.pixelScale();
    const std::string* shown = &text;
    int size = fontSize;
    // Wrapped text breaks into lines instead, so it is not fitted.
    if ((minFontSize > 0 || ellipsis) && !wrap) {
        if (fittedFor_ != text || fittedWidth_ != ctx.rect.width || fittedSize_ != fontSize) {
            fitted_ = Fit(text, fontSize, minFontSize, ellipsis, bold, ctx.rect.width);
            fittedFor_ = text;
            fittedWidth_ = ctx.rect.width;
            fittedSize_ = fontSize;
        }
        shown = &fitted_.text;
        size = fitted_.fontSize;
    }
    TextStyle style;
    style.pixelSize = std::max(1, int(std::lround(float(size) * scale)));
    style.color = c;
    style.anchor = alignment;
    style.wrap = wrap;
    style.bold = bold;
    style.lineSpacing = lineSpacing;
    style.angle = ctx.angle();
    SDL_FRect dest = ctx.WindowRect();
    if (shadowColor.a > 0) {
        TextStyle s = style;
        // Multiplying by the text's alpha fades the shadow along with the text.
        s.color = shadowColor * Color(1, 1, 1, c.a);
        SDL_FRect d = dest;
        // At least one pixel, so the shadow still shows at small scales: 0.25 would give only half
        // a pixel.
        const float off = std::max(1.f, 2 * scale);
        d.x += off;
        d.y += off;
        ctx.renderer.DrawText(*shown, d, s);
    }
    ctx.renderer.DrawText(*shown, dest, style);
}

// Measures the full text at fontSize, before any shrinking or cutting; the width matters only when
// wrapping.
Vector2 Text::PreferredSize(float width) const {
    return Renderer::MeasureText(text, fontSize, wrap ? width : 0, bold, lineSpacing);
}

}  // namespace engine
