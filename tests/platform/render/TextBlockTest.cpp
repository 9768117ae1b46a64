#include "platform/render/TextBlock.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

/// Text-like pixels: white ink at every alpha (glyph edges), empty stretches of odd and even
/// lengths, and some colour in the ink so the arithmetic of every channel is seen.
SurfaceHandle TextInk(int w, int h) {
    SurfaceHandle s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Uint32 alphas[] = {0, 0, 0, 255, 255, 17, 128, 1, 254, 0, 200, 90, 0};
            const Uint32 a = alphas[(x * 3 + y) % 13];
            const Uint32 r = 255 - ((x * 7) & 0x3f), g = 255, b = 255 - ((y * 11) & 0x3f);
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    return s;
}

/// A busy background, alpha included (an off-screen frame keeps it).
SurfaceHandle TextBackground(int w, int h, Uint32 format) {
    SurfaceHandle s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = Uint32((x * 29 + y * 3) & 0xff) << 24 |
                                                                      Uint32((x * 13) & 0xff) << 16 |
                                                                      Uint32((y * 7) & 0xff) << 8 | 0x55u;
    return s;
}

struct TextCase {
    std::string name;
    SDL_Color modulate;
    int x, y;
    SDL_Rect clip;  ///< w == 0: none
    Uint32 format;
};

// Text blended straight into a software frame gives exactly the pixels the software renderer gave
// when it copied the text's texture with the same colour: whatever the colour, fade, position,
// clip and frame format.
TEST(TextBlock, BlitGivesTheSoftwareRenderersPixels) {
    const TextCase cases[] = {
        {"black text", {0, 0, 0, 255}, 3, 2, {0, 0, 0, 0}, SDL_PIXELFORMAT_ARGB8888},
        {"white text (SDL's own blend)", {255, 255, 255, 255}, 3, 2, {0, 0, 0, 0}, SDL_PIXELFORMAT_ARGB8888},
        {"coloured text", {250, 200, 30, 255}, 5, 7, {0, 0, 0, 0}, SDL_PIXELFORMAT_ARGB8888},
        {"white text fading", {255, 255, 255, 90}, 1, 1, {0, 0, 0, 0}, SDL_PIXELFORMAT_ARGB8888},
        {"a shadow", {0, 0, 0, 77}, 2, 4, {0, 0, 0, 0}, SDL_PIXELFORMAT_ARGB8888},
        {"partly off the left and top", {20, 30, 40, 255}, -9, -5, {0, 0, 0, 0}, SDL_PIXELFORMAT_ARGB8888},
        {"partly off the right and bottom", {120, 0, 0, 200}, 30, 20, {0, 0, 0, 0}, SDL_PIXELFORMAT_ARGB8888},
        {"clipped (a scrolled list)", {128, 255, 128, 200}, 4, 3, {7, 6, 13, 9}, SDL_PIXELFORMAT_ARGB8888},
        {"window surface without alpha", {100, 150, 200, 255}, 2, 2, {0, 0, 0, 0}, SDL_PIXELFORMAT_RGB888},
        {"window surface, fading", {10, 10, 10, 140}, 2, 2, {3, 1, 30, 20}, SDL_PIXELFORMAT_RGB888},
        {"another format, through SDL", {100, 150, 200, 180}, 2, 2, {0, 0, 0, 0}, SDL_PIXELFORMAT_ABGR8888},
    };
    const int W = 40, H = 30, TW = 23, TH = 17;
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextBlock block(TextInk(TW, TH));
        ASSERT_TRUE(block);
        SurfaceHandle ours = TextBackground(W, H, c.format), theirs = TextBackground(W, H, c.format);
        if (c.clip.w > 0) SDL_SetClipRect(ours.get(), &c.clip);
        block.Blit(ours.get(), c.x, c.y, c.modulate);

        // What the renderer did before: the text's texture copied by a software renderer.
        RendererHandle renderer(SDL_CreateSoftwareRenderer(theirs.get()));
        ASSERT_TRUE(renderer);
        SurfaceHandle ink = TextInk(TW, TH);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer.get(), ink.get());
        ASSERT_NE(texture, nullptr);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, c.modulate.r, c.modulate.g, c.modulate.b);
        SDL_SetTextureAlphaMod(texture, c.modulate.a);
        if (c.clip.w > 0) SDL_RenderSetClipRect(renderer.get(), &c.clip);
        const SDL_FRect at{float(c.x), float(c.y), float(TW), float(TH)};
        SDL_RenderCopyF(renderer.get(), texture, nullptr, &at);
        SDL_RenderFlush(renderer.get());
        SDL_DestroyTexture(texture);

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
