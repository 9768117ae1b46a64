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

FilledShape::FilledShape(SurfaceHandle pixels) : pixels_(PixelRuns::Plain(std::move(pixels))) {
    if (pixels_) runs_ = PixelRuns(*pixels_);
}

void FilledShape::Blit(SDL_Surface* dst, int x, int y) const {
    if (!pixels_ || !dst) return;
    const Uint32 format = dst->format->format;
    if ((format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) || runs_.empty()) {
        SDL_Rect at{x, y, pixels_->w, pixels_->h};
        SDL_BlitSurface(pixels_.get(), nullptr, dst, &at);
        return;
    }
    runs_.ForEachClipped(*pixels_, dst, x, y, [](uint32_t* out, const uint32_t* src, int a, int b, bool opaque) {
        if (opaque) {
            std::memcpy(out + a, src + a, size_t(b - a) * 4);
            return;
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
    });
}

}  // namespace engine
