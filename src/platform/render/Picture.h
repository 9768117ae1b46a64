#pragma once
// Pixels ready to be blitted into a software surface again and again, with a colour modulation
// chosen at each blit (a tint, a fade): the picture is kept unencoded (ARGB8888) beside the runs of
// each row that are not fully transparent, so a blit skips the empty parts, copies opaque runs
// whole when nothing modulates them, and multiplies or blends the rest. SDL's own run-length blit
// cannot modulate colour, and its generic modulating blit is several times slower than this one;
// a picture whose tint changes every frame therefore costs no new copy and no slow path.
#include "platform/render/PixelRuns.h"
#include "platform/render/SdlHandle.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace engine {

class Picture {
public:
    /// Takes `pixels` (converted to ARGB8888 when it is in another format); empty when null.
    explicit Picture(SurfaceHandle pixels);

    [[nodiscard]] explicit operator bool() const { return bool(pixels_); }
    [[nodiscard]] int width() const { return pixels_ ? pixels_->w : 0; }
    [[nodiscard]] int height() const { return pixels_ ? pixels_->h : 0; }
    /// Every pixel fully opaque.
    [[nodiscard]] bool opaque() const { return runs_.allOpaque(); }
    /// Memory held: the pixels and the runs.
    [[nodiscard]] size_t bytes() const;

    /// Draws the picture with its top-left corner at (x, y) of `dst`, inside dst's clip rectangle,
    /// blended over what is there, its colour and alpha multiplied by `modulate` (white: as it is).
    /// ARGB8888 and XRGB8888 targets take the fast path; any other format goes through SDL's blit
    /// with the same modulation.
    void Blit(SDL_Surface* dst, int x, int y, SDL_Color modulate = {255, 255, 255, 255}) const;

    /// Whether Blit(dst, x, y, modulate) sets every pixel of the whole of `dst` (its clip rectangle
    /// being the whole surface) to a value that does not depend on what was there: the picture
    /// spans all of it, every pixel it puts there is opaque, it is drawn opaque, by the fast path.
    [[nodiscard]] bool Covers(const SDL_Surface* dst, int x, int y, SDL_Color modulate) const;

    /// Fills `rect` of `dst` (inside its clip rectangle) with `colour` blended over what is there,
    /// by the same blend as a blit; the fast path for ARGB8888 and XRGB8888, SDL's elsewhere.
    static void BlendFill(SDL_Surface* dst, const SDL_Rect& rect, SDL_Color colour);

private:
    SurfaceHandle pixels_;
    PixelRuns runs_;
};

}  // namespace engine
