#include "platform/render/TextBlock.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Two pixels at a time, one 16-bit lane per channel (B, G, R, A in memory order).
using Bytes8 = uint8_t __attribute__((vector_size(8)));
using Lanes = uint16_t __attribute__((vector_size(16)));

inline Lanes Load2(const uint32_t* p) {
    Bytes8 b;
    std::memcpy(&b, p, sizeof b);
    return __builtin_convertvector(b, Lanes);
}

inline void Store2(uint32_t* p, Lanes v) {
    const Bytes8 b = __builtin_convertvector(v, Bytes8);
    std::memcpy(p, &b, sizeof b);
}

/// x / 255 rounded down, as SDL's blits divide (exact for x <= 65534).
inline Lanes Div255(Lanes x) { return (x + 1 + (x >> 8)) >> 8; }

/// SDL's modulated blend of two source pixels over two destination pixels, step by step as its
/// generated blit does it: modulate colour and alpha, multiply the colour by the alpha, then
/// colour = s + d * (255 - sa) / 255 and alpha = sa + da * (255 - sa) / 255, each division
/// rounded down. `keepAlpha` false: the destination has no alpha and gets 0 there, as SDL writes.
inline Lanes ModulatedBlend(Lanes s, Lanes d, Lanes m, bool keepAlpha) {
    s = Div255(s * m);
    const Lanes a = __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7);
    const Lanes colourLanes = {0xffff, 0xffff, 0xffff, 0, 0xffff, 0xffff, 0xffff, 0};
    const Lanes alphaLanes = ~colourLanes;
    // Colour lanes: s * sa / 255; alpha lanes keep sa.
    const Lanes premultiplied = (Div255(s * a) & colourLanes) | (s & alphaLanes);
    Lanes out = premultiplied + Div255(d * (Lanes{} + 255 - a));
    if (!keepAlpha) out &= colourLanes;
    return out;
}

}  // namespace

TextBlock::TextBlock(SurfaceHandle pixels) : pixels_(PixelRuns::Plain(std::move(pixels))) {
    if (pixels_) runs_ = PixelRuns(*pixels_);
}

size_t TextBlock::bytes() const { return pixels_ ? size_t(pixels_->pitch) * size_t(pixels_->h) + runs_.bytes() : 0; }

void TextBlock::Blit(SDL_Surface* dst, int x, int y, SDL_Color m) const {
    if (!pixels_ || !dst) return;
    const Uint32 format = dst->format->format;
    const bool modulated = m.r != 255 || m.g != 255 || m.b != 255 || m.a != 255;
    // Unmodulated, SDL blends through its own per-pixel-alpha blit, whose arithmetic differs from
    // the modulated one: that case stays SDL's, so that the pixels never depend on the path.
    if (!modulated || (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) || runs_.empty()) {
        SDL_SetSurfaceColorMod(pixels_.get(), m.r, m.g, m.b);
        SDL_SetSurfaceAlphaMod(pixels_.get(), m.a);
        SDL_Rect at{x, y, pixels_->w, pixels_->h};
        SDL_BlitSurface(pixels_.get(), nullptr, dst, &at);
        return;
    }
    const bool keepAlpha = format == SDL_PIXELFORMAT_ARGB8888;
    const Lanes lanes = {m.b, m.g, m.r, m.a, m.b, m.g, m.r, m.a};
    // Opaque and translucent ink blend alike: the modulation applies to both.
    runs_.ForEachClipped(*pixels_, dst, x, y, [&](uint32_t* out, const uint32_t* src, int a, int b, bool) {
        int i = a;
        for (; i + 2 <= b; i += 2) Store2(out + i, ModulatedBlend(Load2(src + i), Load2(out + i), lanes, keepAlpha));
        if (i < b) {  // the odd last pixel, through a pair
            uint32_t s2[2] = {src[i], 0}, d2[2] = {out[i], 0};
            Store2(d2, ModulatedBlend(Load2(s2), Load2(d2), lanes, keepAlpha));
            out[i] = d2[0];
        }
    });
}

}  // namespace engine
