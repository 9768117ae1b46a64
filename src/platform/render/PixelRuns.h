#pragma once
// The stretches of each row of an ARGB8888 picture that are not fully transparent, split where
// opaque and translucent pixels meet: what the software blits of pictures, texts and filled shapes
// walk instead of every pixel of their box, clipped to the target the same way for all of them.
#include "platform/render/SdlHandle.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PixelRuns {
public:
    /// A stretch of one row that is not fully transparent.
    struct Run {
        uint16_t x, length;
        bool opaque;  ///< every pixel of it has alpha 255
    };

    PixelRuns() = default;
    /// Scans `pixels` (ARGB8888). A picture wider than a run can say gets no runs (empty()).
    explicit PixelRuns(SDL_Surface& pixels);

    /// `pixels` as the blits read them: ARGB8888 (converted when in another format), not
    /// run-length encoded, blended; null when null or of no size.
    [[nodiscard]] static SurfaceHandle Plain(SurfaceHandle pixels);

    [[nodiscard]] bool empty() const { return rowStart_.empty(); }
    /// Every pixel fully opaque.
    [[nodiscard]] bool allOpaque() const { return allOpaque_; }
    /// Memory held by the runs.
    [[nodiscard]] size_t bytes() const {
        return runs_.capacity() * sizeof(Run) + rowStart_.capacity() * sizeof(uint32_t);
    }

    /// The runs of row `y`: [RowBegin(y), RowEnd(y)).
    [[nodiscard]] const Run* RowBegin(int y) const { return runs_.data() + rowStart_[size_t(y)]; }
    [[nodiscard]] const Run* RowEnd(int y) const { return runs_.data() + rowStart_[size_t(y) + 1]; }

    /// For `src` (the scanned pixels) placed with its top-left corner at (x, y) of `dst`, calls
    /// `span(out, in, a, b, opaque)` for the part [a, b) of every run that falls inside dst's clip
    /// rectangle, `out` and `in` being the row's pixels at the source's column 0 (dst locked
    /// meanwhile when it must be).
    template <class Span>
    void ForEachClipped(const SDL_Surface& src, SDL_Surface* dst, int x, int y, Span&& span) const {
        SDL_Rect clip;
        SDL_GetClipRect(dst, &clip);
        const int x0 = std::max(x, clip.x), x1 = std::min(x + src.w, clip.x + clip.w);
        const int y0 = std::max(y, clip.y), y1 = std::min(y + src.h, clip.y + clip.h);
        if (x0 >= x1 || y0 >= y1) return;
        if (SDL_MUSTLOCK(dst)) SDL_LockSurface(dst);
        for (int dy = y0; dy < y1; ++dy) {
            const int sy = dy - y;
            const auto* in =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src.pixels) + ptrdiff_t(sy) * src.pitch);
            auto* out =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + ptrdiff_t(dy) * dst->pitch) + x;
            for (const Run *r = RowBegin(sy), *end = RowEnd(sy); r != end; ++r) {
                const int a = std::max(int(r->x), x0 - x), b = std::min(int(r->x) + int(r->length), x1 - x);
                if (a < b) span(out, in, a, b, r->opaque);
            }
        }
        if (SDL_MUSTLOCK(dst)) SDL_UnlockSurface(dst);
    }

private:
    std::vector<Run> runs_;
    std::vector<uint32_t> rowStart_;  ///< runs_ of row y are [rowStart_[y], rowStart_[y + 1])
    bool allOpaque_ = false;
};

}  // namespace engine
