#pragma once
// A shape filled once (a rounded panel, a ring, a pie) and drawn again and again into a software
// frame: its pixels with the runs of each row that are opaque and that are translucent. A blit
// copies the opaque runs, blends the translucent ones and skips the empty stretches, by the same
// integer arithmetic as SDL's run-length alpha blit of the same pixels: the frame gets the pixels
// SDL would draw, four at a time instead of one.
#include "platform/render/PixelRuns.h"
#include "platform/render/SdlHandle.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace engine {

class FilledShape {
public:
    /// Takes `pixels` (ARGB8888, as the shape is filled); empty when null.
    explicit FilledShape(SurfaceHandle pixels);

    [[nodiscard]] explicit operator bool() const { return bool(pixels_); }
    [[nodiscard]] int width() const { return pixels_ ? pixels_->w : 0; }
    [[nodiscard]] int height() const { return pixels_ ? pixels_->h : 0; }

    /// Draws the shape with its top-left corner at (x, y) of `dst`, inside dst's clip rectangle,
    /// blended over what is there: as SDL's run-length accelerated blit of the pixels would.
    /// ARGB8888 and RGB888 targets (every software frame) take the run path; any other goes
    /// through SDL's plain blended blit.
    void Blit(SDL_Surface* dst, int x, int y) const;

private:
    SurfaceHandle pixels_;
    PixelRuns runs_;
};

}  // namespace engine
