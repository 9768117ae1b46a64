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

TextBlock::TextBlock(SurfaceHandle pixels) {
    if (pixels && pixels->format->format != SDL_PIXELFORMAT_ARGB8888)
        pixels.reset(SDL_ConvertSurfaceFormat(pixels.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!pixels || pixels->w <= 0 || pixels->h <= 0) return;
    pixels_ = std::move(pixels);
    SDL_SetSurfaceRLE(pixels_.get(), 0);
    SDL_SetSurfaceBlendMode(pixels_.get(), SDL_BLENDMODE_BLEND);
    const int w = pixels_->w, h = pixels_->h;
    if (w > 0xffff) return;  // no runs: drawn through SDL's blit
    SDL_LockSurface(pixels_.get());
    rowStart_.reserve(size_t(h) + 1);
    for (int y = 0; y < h; ++y) {
        rowStart_.push_back(uint32_t(runs_.size()));
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels_->pixels) +
                                                            ptrdiff_t(y) * pixels_->pitch);
        for (int x = 0; x < w;) {
            if ((row[x] >> 24) == 0) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < w && (row[end] >> 24) != 0) ++end;
            runs_.push_back({uint16_t(x), uint16_t(end - x)});
            x = end;
        }
    }
    rowStart_.push_back(uint32_t(runs_.size()));
    SDL_UnlockSurface(pixels_.get());
    runs_.shrink_to_fit();
}

size_t TextBlock::bytes() const {
    return pixels_ ? size_t(pixels_->pitch) * size_t(pixels_->h) + runs_.capacity() * sizeof(Run) +
                         rowStart_.capacity() * sizeof(uint32_t)
                   : 0;
}

void TextBlock::Blit(SDL_Surface* dst, int x, int y, SDL_Color m) const {
    if (!pixels_ || !dst) return;
    const Uint32 format = dst->format->format;
    const bool modulated = m.r != 255 || m.g != 255 || m.b != 255 || m.a != 255;
    // Unmodulated, SDL blends through its own per-pixel-alpha blit, whose arithmetic differs from
    // the modulated one: that case stays SDL's, so that the pixels never depend on the path.
    if (!modulated || (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) || rowStart_.empty()) {
        SDL_SetSurfaceColorMod(pixels_.get(), m.r, m.g, m.b);
        SDL_SetSurfaceAlphaMod(pixels_.get(), m.a);
        SDL_Rect at{x, y, pixels_->w, pixels_->h};
        SDL_BlitSurface(pixels_.get(), nullptr, dst, &at);
        return;
    }
    SDL_Rect clip;
    SDL_GetClipRect(dst, &clip);
    const int x0 = std::max(x, clip.x), x1 = std::min(x + pixels_->w, clip.x + clip.w);
    const int y0 = std::max(y, clip.y), y1 = std::min(y + pixels_->h, clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1) return;
    const bool keepAlpha = format == SDL_PIXELFORMAT_ARGB8888;
    const Lanes lanes = {m.b, m.g, m.r, m.a, m.b, m.g, m.r, m.a};
    if (SDL_MUSTLOCK(dst)) SDL_LockSurface(dst);
    for (int dy = y0; dy < y1; ++dy) {
        const int sy = dy - y;
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels_->pixels) +
                                                            ptrdiff_t(sy) * pixels_->pitch);
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + ptrdiff_t(dy) * dst->pitch) + x;
        for (uint32_t k = rowStart_[size_t(sy)], end = rowStart_[size_t(sy) + 1]; k < end; ++k) {
            const Run& r = runs_[k];
            const int a = std::max(int(r.x), x0 - x), b = std::min(int(r.x) + int(r.length), x1 - x);
            int i = a;
            for (; i + 2 <= b; i += 2)
                Store2(out + i, ModulatedBlend(Load2(src + i), Load2(out + i), lanes, keepAlpha));
            if (i < b) {  // the odd last pixel, through a pair
                uint32_t s2[2] = {src[i], 0}, d2[2] = {out[i], 0};
                Store2(d2, ModulatedBlend(Load2(s2), Load2(d2), lanes, keepAlpha));
                out[i] = d2[0];
            }
        }
    }
    if (SDL_MUSTLOCK(dst)) SDL_UnlockSurface(dst);
}

}  // namespace engine
