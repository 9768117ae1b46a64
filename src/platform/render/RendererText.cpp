#include "platform/render/Renderer.h"

#include "platform/render/DrawUtil.h"
#include "platform/render/Font.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SdlHandle.h"
#include "platform/render/TextBlock.h"
#include "platform/render/TextureHandle.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_map>

// Text: measuring, laying out and drawing, through textures cached per target by content and
// layout.

namespace engine {
namespace {

// ---- laid-out texts, cached by content and layout ----
struct TextEntry {
    TextBlock block;        ///< the text in white; blended straight into a software frame
    TextureHandle texture;  ///< made from the block for a target that needs one (a GPU, a turn)
    int w, h;
    uint64_t lastUse;
};

std::unordered_map<std::string, TextEntry>& TextCache() {
    static std::unordered_map<std::string, TextEntry> cache;
    return cache;
}

/// Lays out and rasterises text in white (tinted when drawn): lines aligned within the block.
SurfaceHandle RasteriseText(Font& font, const std::vector<std::string>& lines, int hAlign, float lineSpacing) {
    int lineH = std::max(1, int(std::lround(font.lineHeight() * lineSpacing)));
    std::vector<int> widths;
    int maxW = 1;
    for (auto& l : lines) {
        int w = font.LineWidth(l);
        widths.push_back(w);
        maxW = std::max(maxW, w);
    }
    int totalH = std::max(1, lineH * int(lines.size() - 1) + font.lineHeight());
    SurfaceHandle block(SDL_CreateRGBSurfaceWithFormat(0, maxW, totalH, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!block) return nullptr;
    SDL_FillRect(block.get(), nullptr, 0);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        int x = hAlign == 0 ? 0 : hAlign == 1 ? (maxW - widths[i]) / 2 : maxW - widths[i];
        int y = int(i) * lineH;
        for (auto& run : font.Runs(lines[i])) {
            if (run.text.empty()) continue;
            SurfaceHandle s(TTF_RenderUTF8_Blended(run.face, run.text.c_str(), white));
            if (!s) continue;
            SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_NONE);
            // Faces differ in ascent: sit every run on the primary face's baseline.
            int dy = font.ascent() - TTF_FontAscent(run.face);
            SDL_Rect at{x, y + dy, s->w, s->h};
            SDL_BlitSurface(s.get(), nullptr, block.get(), &at);
            x += s->w;
        }
    }
    return block;
}

}  // namespace

void Renderer::TrimTextCache() {
    auto& cache = TextCache();
    if (cache.size() < 512) return;
    for (auto it = cache.begin(); it != cache.end();) {
        if (drawnFrames_ - it->second.lastUse > 120) {
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

Vector2 Renderer::MeasureText(std::string_view utf8, int pixelSize, float wrapWidth, bool bold, float lineSpacing) {
    Font* f = Font::Get(pixelSize, bold);
    if (!f || utf8.empty()) return {};
    auto lines = f->WrapLines(utf8, wrapWidth);
    int maxW = 0;
    for (auto& l : lines) maxW = std::max(maxW, f->LineWidth(l));
    int lineH = int(std::lround(f->lineHeight() * lineSpacing));
    return {float(maxW), float(lineH * int(lines.size() - 1) + f->lineHeight())};
}

void Renderer::DrawText(std::string_view utf8, const SDL_FRect& rect, const TextStyle& style) {
    if (!target_ || utf8.empty() || style.color.a <= 0) return;
    ClearIfDue();
    // Text may overflow its rectangle: only text whose rectangle, grown by a few lines above and
    // below (and without wrapping, without bound sideways), misses the screen and the clip is known
    // not to show (a list's rows out of view); it is then not even laid out.
    {
        const float mh = rect.h + 4.f * float(style.pixelSize) * std::max(1.f, style.lineSpacing);
        const float mw = style.wrap ? rect.w + float(style.pixelSize) : 1e6f;
        if (!MayShow({rect.x - mw, rect.y - mh, rect.w + 2 * mw, rect.h + 2 * mh}, style.angle != 0)) return;
    }
    Font* f = Font::Get(style.pixelSize, style.bold);
    if (!f) return;
    int a = int(style.anchor);
    int hAlign = a % 3, vAlign = a / 3;
    float wrap = style.wrap ? rect.w : 0;
    // The key is built in a string kept between calls, so that a cached text allocates nothing.
    std::string& key = textKey_;
    key.clear();
    key.append(utf8);
    key += '\x1f';
    // Which of SDL's colour and alpha modulations the draw switches on is part of the key: a text
    // drawn twice a frame in different ways (a shadow under it) then has a texture for each, and
    // SDL need not rebuild the texture's blit every time the modulation flips.
    const SDL_Color tint = draw::ToSdl(style.color);
    const int mods =
        style.angle != 0 ? 0 : ((tint.r != 255 || tint.g != 255 || tint.b != 255) ? 1 : 0) | (tint.a != 255 ? 2 : 0);
    fmt::format_to(std::back_inserter(key), "{}{}{}:{}:{}:{}", f->pixelSize(), style.bold ? 'b' : 'r', int(wrap),
                   int(style.lineSpacing * 100), hAlign, mods);
    auto& cache = TextCache();
    auto it = cache.find(key);
    const auto rasterise = [&] {
        return TextBlock(RasteriseText(*f, f->WrapLines(utf8, wrap), hAlign, style.lineSpacing));
    };
    if (it == cache.end()) {
        TextBlock block = rasterise();
        if (!block) return;
        const int bw = block.width(), bh = block.height();
        it = cache.emplace(key, TextEntry{std::move(block), TextureHandle{}, bw, bh, drawnFrames_}).first;
    }
    it->second.lastUse = drawnFrames_;
    TextEntry& e = it->second;
    // A block given up for a texture (below) is made again when a software frame needs it.
    if (!e.block && (surface_ || !e.texture.live() || e.texture.target() != RenderTarget::IdOf(target_))) {
        e.block = rasterise();
        if (!e.block) return;
    }
    float x = hAlign == 0 ? rect.x : hAlign == 1 ? rect.x + (rect.w - e.w) / 2 : rect.x + rect.w - e.w;
    float y = vAlign == 0 ? rect.y : vAlign == 1 ? rect.y + (rect.h - e.h) / 2 : rect.y + rect.h - e.h;
    SDL_FRect dest{std::round(x), std::round(y), float(e.w), float(e.h)};
    if (surface_ && style.angle == 0) {
        // Our own software surface: blended straight in (after what the renderer has queued),
        // with the pixels SDL's copy of the texture would give.
        if (!MayShow(dest)) return;
        SDL_RenderFlush(target_);
        if (clips_.empty()) SDL_SetClipRect(surface_, nullptr);
        else SDL_SetClipRect(surface_, &clips_.back());
        e.block.Blit(surface_, int(dest.x), int(dest.y), tint);
        ++pictures_;
        return;
    }
    const uint64_t target = RenderTarget::IdOf(target_);
    if (e.texture.target() != target || !e.texture.live()) {
        e.texture = TextureHandle(SDL_CreateTextureFromSurface(target_, e.block.surface()), target);
        if (!e.texture.get()) return;
        SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
        // A GPU target keeps the pixels in its texture: the block's copy would only take memory.
        if (!RenderTarget::SurfaceOf(target_)) e.block = TextBlock(nullptr);
    }
    DrawOptions o;
    o.tint = style.color;
    o.angle = style.angle;
    if (style.angle != 0) o.pivot = {(rect.x + rect.w / 2 - dest.x) / dest.w, (rect.y + rect.h / 2 - dest.y) / dest.h};
    DrawTexture(e.texture.get(), dest, o);
}
}  // namespace engine
