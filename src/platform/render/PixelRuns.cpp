/*
 * Prepares pictures for run-based blits. Plain brings a surface into the format the scan expects,
 * and the constructor then walks each row once, recording stretches of equal kind and where each
 * row's stretches begin.
 */
#include "platform/render/PixelRuns.h"

namespace engine {

SurfaceHandle PixelRuns::Plain(SurfaceHandle pixels) {
    if (pixels && pixels->format->format != SDL_PIXELFORMAT_ARGB8888)
        pixels.reset(SDL_ConvertSurfaceFormat(pixels.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    // Also catches a failed conversion, which leaves the handle null.
    if (!pixels || pixels->w <= 0 || pixels->h <= 0) return nullptr;
    SDL_SetSurfaceRLE(pixels.get(), 0);  // kept plain: the runs read the pixels
    SDL_SetSurfaceBlendMode(pixels.get(), SDL_BLENDMODE_BLEND);
    return pixels;
}

PixelRuns::PixelRuns(SDL_Surface& pixels) {
    const int w = pixels.w, h = pixels.h;
    // x and length are 16-bit; returning here leaves rowStart_ empty, which is what empty()
    // reports.
    if (w > 0xffff) return;  // no runs: drawn through SDL's blit
    SDL_LockSurface(&pixels);
    allOpaque_ = true;
    rowStart_.reserve(size_t(h) + 1);
    runs_.reserve(size_t(h) * 2);  // most rows hold a run or two: few reallocations while scanning
    for (int y = 0; y < h; ++y) {
        rowStart_.push_back(uint32_t(runs_.size()));
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels.pixels) + ptrdiff_t(y) * pixels.pitch);
        for (int x = 0; x < w;) {
            const uint32_t a = row[x] >> 24;
            if (a == 0) {
                allOpaque_ = false;
                ++x;
                continue;
            }
            // A run keeps one kind: alphas 0, 255, 255, 128 give an opaque run at 1 of length 2,
            // then a translucent one at 3 of length 1.
            const bool full = a == 255;
            int end = x + 1;
            while (end < w) {
                const uint32_t b = row[end] >> 24;
                if (b == 0 || (b == 255) != full) break;
                ++end;
            }
            if (!full) allOpaque_ = false;
            runs_.push_back({uint16_t(x), uint16_t(end - x), full});
            x = end;
        }
    }
    // The extra entry ends the last row, so RowEnd needs no special case.
    rowStart_.push_back(uint32_t(runs_.size()));
    SDL_UnlockSurface(&pixels);
    runs_.shrink_to_fit();
}

}  // namespace engine
