#pragma once
// A laid-out text rasterised once, in white, and drawn again and again in any colour. In software
// it is blended straight into the frame's surface, over the runs of each row that hold ink (most of
// a text's box is empty), by the same integer arithmetic as SDL's modulated blit of its texture:
// the pixels are the ones SDL would draw, without SDL's per-pixel generic path over the whole box.
// Elsewhere (a GPU renderer, a turned text) it is drawn through a texture made from it.
#include "platform/render/PixelRuns.h"
#include "platform/render/SdlHandle.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace engine {

class TextBlock {
public:
    /// Takes `pixels` (ARGB8888, as the text rasteriser makes it); empty when null.
    explicit TextBlock(SurfaceHandle pixels);

    [[nodiscard]] explicit operator bool() const { return bool(pixels_); }
    [[nodiscard]] int width() const { return pixels_ ? pixels_->w : 0; }
    [[nodiscard]] int height() const { return pixels_ ? pixels_->h : 0; }
    [[nodiscard]] SDL_Surface* surface() const { return pixels_.get(); }
    /// Memory held: the pixels and the runs.
    [[nodiscard]] size_t bytes() const;

    /// Draws the block with its top-left corner at (x, y) of `dst`, inside dst's clip rectangle,
    /// its colour and alpha multiplied by `modulate`: the same pixels as SDL blitting the block
    /// with that colour and alpha modulation and blending. ARGB8888 and RGB888 targets take the
    /// run path when something modulates; the rest goes through SDL's own blit.
    void Blit(SDL_Surface* dst, int x, int y, SDL_Color modulate) const;

private:
    SurfaceHandle pixels_;
    PixelRuns runs_;
};

}  // namespace engine
