#include "platform/render/FilledShape.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

/// A shape's pixels: empty outside, an edge of every alpha, an opaque or translucent inside, in
/// runs of every length (so the four-at-a-time path and the last few pixels are both taken).
SurfaceHandle ShapePixels(int w, int h) {
    SurfaceHandle s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Uint32 alphas[] = {0, 0, 255, 255, 255, 255, 255, 128, 40, 1, 254, 200, 200, 200, 0, 90, 90};
            const Uint32 a = alphas[(x + 2 * y) % 17];
            const Uint32 r = (x * 37 + y * 11) & 0xff, g = (x * 5 + y * 71) & 0xff, b = (x * 97 + y * 3) & 0xff;
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    return s;
}

SurfaceHandle ShapeBackground(int w, int h, Uint32 format) {
    SurfaceHandle s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = Uint32((x * 29 + y * 3) & 0xff) << 24 |
                                                                      Uint32((x * 13) & 0xff) << 16 |
                                                                      Uint32((y * 7) & 0xff) << 8 | 0x55u;
    return s;
}

struct ShapeCase {
    std::string name;
    int x, y;
    SDL_Rect clip;  ///< w == 0: none
    Uint32 format;
};

// A cached shape blitted by its runs gives exactly what SDL's run-length accelerated blit of the
// same pixels gave, wherever it lands, however it is clipped, on either kind of software frame.
TEST(FilledShape, BlitGivesSdlsRunLengthBlitsPixels) {
    const ShapeCase cases[] = {
        {"whole", 3, 2, {0, 0, 0, 0}, SDL_PIXELFORMAT_ARGB8888},
        {"partly off the left and top", -9, -5, {0, 0, 0, 0}, SDL_PIXELFORMAT_ARGB8888},
        {"partly off the right and bottom", 30, 20, {0, 0, 0, 0}, SDL_PIXELFORMAT_ARGB8888},
        {"clipped (a scrolled list)", 4, 3, {7, 6, 13, 9}, SDL_PIXELFORMAT_ARGB8888},
        {"window surface without alpha", 2, 2, {0, 0, 0, 0}, SDL_PIXELFORMAT_RGB888},
        {"window surface, clipped", -3, 5, {1, 7, 33, 11}, SDL_PIXELFORMAT_RGB888},
    };
    const int W = 40, H = 30, SW = 27, SH = 19;
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        FilledShape shape(ShapePixels(SW, SH));
        ASSERT_TRUE(shape);
        SurfaceHandle ours = ShapeBackground(W, H, c.format), theirs = ShapeBackground(W, H, c.format);
        if (c.clip.w > 0) {
            SDL_SetClipRect(ours.get(), &c.clip);
            SDL_SetClipRect(theirs.get(), &c.clip);
        }
        shape.Blit(ours.get(), c.x, c.y);

        // How the shape cache drew before: the surface run-length encoded, then blitted.
        SurfaceHandle reference = ShapePixels(SW, SH);
        SDL_SetSurfaceBlendMode(reference.get(), SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceRLE(reference.get(), 1);
        SDL_Rect at{c.x, c.y, SW, SH};
        SDL_BlitSurface(reference.get(), nullptr, theirs.get(), &at);
        ASSERT_TRUE(reference->flags & SDL_RLEACCEL) << "the reference is not SDL's run-length blit";

        int differing = 0;
        const Uint32 mask = c.format == SDL_PIXELFORMAT_RGB888 ? 0x00ffffffu : 0xffffffffu;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const Uint32 pa = static_cast<Uint32*>(ours->pixels)[y * (ours->pitch / 4) + x];
                const Uint32 pb = static_cast<Uint32*>(theirs->pixels)[y * (theirs->pitch / 4) + x];
                if ((pa & mask) != (pb & mask) && differing++ < 3)
                    ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << pa << " instead of " << pb;
            }
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
}  // namespace engine
