#include "platform/render/FilledShape.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

using Quad = uint32_t __attribute__((vector_size(16)));  ///< four pixels

/// SDL's blend of translucent run-length pixels onto a 32-bit frame, on four pixels at once:
/// red and blue together, then green, each d + (s - d) * alpha / 256 in wrapping 32-bit
/// arithmetic, and the alpha made opaque.
inline Quad BlendTranslucent(Quad s, Quad d) {
    const Quad alpha = s >> 24;
    const Quad rb = (d & 0xff00ff) + ((((s & 0xff00ff) - (d & 0xff00ff)) * alpha) >> 8);
    const Quad g = (d & 0xff00) + ((((s & 0xff00) - (d & 0xff00)) * alpha) >> 8);
    return (rb & 0xff00ff) | (g & 0xff00) | 0xff000000u;
}

// Eight pixels at a time for long translucent spans: the same arithmetic lane for lane. On x86-64
// the loop is built twice, for the baseline processor and for AVX2 (whose 32-bit multiplies take
// one instruction where the baseline needs several), and the loader picks the one the processor
// runs. The wide vectors never leave this file, so the ABI of passing them does not matter.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif
using Octet = uint32_t __attribute__((vector_size(32)));  ///< eight pixels

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__EMSCRIPTEN__)
#define SHAPE_WIDE_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define SHAPE_WIDE_CLONES
#endif

/// BlendTranslucent of the first `n` - `n` % 8 pixels of `src` over `dst`; returns how many it did.
SHAPE_WIDE_CLONES int BlendWide(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        Octet s, d;
        std::memcpy(&s, src + i, sizeof s);
        std::memcpy(&d, dst + i, sizeof d);
        const Octet alpha = s >> 24;
        const Octet rb = (d & 0xff00ff) + ((((s & 0xff00ff) - (d & 0xff00ff)) * alpha) >> 8);
        const Octet g = (d & 0xff00) + ((((s & 0xff00) - (d & 0xff00)) * alpha) >> 8);
        d = (rb & 0xff00ff) | (g & 0xff00) | 0xff000000u;
        std::memcpy(dst + i, &d, sizeof d);
    }
    return i;
}

}  // namespace

FilledShape::FilledShape(SurfaceHandle pixels) {
    if (pixels && pixels->format->format != SDL_PIXELFORMAT_ARGB8888)
        pixels.reset(SDL_ConvertSurfaceFormat(pixels.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!pixels || pixels->w <= 0 || pixels->h <= 0) return;
    pixels_ = std::move(pixels);
    SDL_SetSurfaceBlendMode(pixels_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(pixels_.get(), 0);  // kept plain: the runs below read the pixels
    const int w = pixels_->w, h = pixels_->h;
    if (w > 0xffff) return;  // no runs: drawn through SDL's blit
    SDL_LockSurface(pixels_.get());
    rowStart_.reserve(size_t(h) + 1);
    for (int y = 0; y < h; ++y) {
        rowStart_.push_back(uint32_t(runs_.size()));
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels_->pixels) +
                                                            ptrdiff_t(y) * pixels_->pitch);
        for (int x = 0; x < w;) {
            const uint32_t a = row[x] >> 24;
            if (a == 0) {
                ++x;
                continue;
            }
            const bool full = a == 255;
            int end = x + 1;
            while (end < w) {
                const uint32_t b = row[end] >> 24;
                if (b == 0 || (b == 255) != full) break;
                ++end;
            }
            runs_.push_back({uint16_t(x), uint16_t(end - x), full});
            x = end;
        }
    }
    rowStart_.push_back(uint32_t(runs_.size()));
    SDL_UnlockSurface(pixels_.get());
    runs_.shrink_to_fit();
}

void FilledShape::Blit(SDL_Surface* dst, int x, int y) const {
    if (!pixels_ || !dst) return;
    const Uint32 format = dst->format->format;
    if ((format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) || rowStart_.empty()) {
        SDL_Rect at{x, y, pixels_->w, pixels_->h};
        SDL_BlitSurface(pixels_.get(), nullptr, dst, &at);
        return;
    }
    SDL_Rect clip;
    SDL_GetClipRect(dst, &clip);
    const int x0 = std::max(x, clip.x), x1 = std::min(x + pixels_->w, clip.x + clip.w);
    const int y0 = std::max(y, clip.y), y1 = std::min(y + pixels_->h, clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1) return;
    if (SDL_MUSTLOCK(dst)) SDL_LockSurface(dst);
    for (int dy = y0; dy < y1; ++dy) {
        const int sy = dy - y;
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels_->pixels) +
                                                            ptrdiff_t(sy) * pixels_->pitch);
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + ptrdiff_t(dy) * dst->pitch) + x;
        for (uint32_t k = rowStart_[size_t(sy)], end = rowStart_[size_t(sy) + 1]; k < end; ++k) {
            const Run& r = runs_[k];
            const int a = std::max(int(r.x), x0 - x), b = std::min(int(r.x) + int(r.length), x1 - x);
            if (a >= b) continue;
            if (r.opaque) {
                std::memcpy(out + a, src + a, size_t(b - a) * 4);
                continue;
            }
            int i = a;
            if (b - a >= 8) i += BlendWide(out + a, src + a, b - a);  // long spans: eight at a time
            for (; i + 4 <= b; i += 4) {
                Quad s, d;
                std::memcpy(&s, src + i, sizeof s);
                std::memcpy(&d, out + i, sizeof d);
                d = BlendTranslucent(s, d);
                std::memcpy(out + i, &d, sizeof d);
            }
            for (; i < b; ++i) {
                Quad s = {src[i], 0, 0, 0}, d = {out[i], 0, 0, 0};
                out[i] = BlendTranslucent(s, d)[0];
            }
        }
    }
    if (SDL_MUSTLOCK(dst)) SDL_UnlockSurface(dst);
}

}  // namespace engine
