#pragma once
// Small conversions that the Renderer's drawing files share: colours to SDL's bytes, vertices of
// SDL_RenderGeometry, and pi.
#include "platform/core/Color.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::draw {

inline constexpr float kPi = 3.14159265358979f;

/// 0..1 channels to 0..255, rounded.
inline SDL_Color ToSdl(Color c) {
    auto ch = [](float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

/// A vertex at (x, y) screen pixels, of colour `c`, at texture coordinates (u, v).
inline SDL_Vertex Vert(float x, float y, SDL_Color c, float u = 0, float v = 0) { return {{x, y}, c, {u, v}}; }

}  // namespace engine::draw
