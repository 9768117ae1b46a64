#include "platform/render/Picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

/// A picture with every kind of pixel: transparent, translucent at several levels and opaque, in
/// runs of odd and even lengths, so each blit path (skip, copy, multiply, blend, the odd last
/// pixel) is taken.
SurfaceHandle TestPixels(int w, int h) {
    SurfaceHandle s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Uint32 alphas[] = {0, 0, 255, 255, 255, 128, 40, 255, 200, 0, 255};
            const Uint32 a = alphas[(x + y) % 11];
            const Uint32 r = (x * 37 + y * 11) & 0xff, g = (x * 5 + y * 71) & 0xff, b = (x * 97 + y * 3) & 0xff;
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    return s;
}

SurfaceHandle Background(int w, int h, Uint32 format) {
    SurfaceHandle s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                0xff000000u | Uint32((x * 13) & 0xff) << 16 | Uint32((y * 7) & 0xff) << 8 | 0x55u;
    return s;
}

struct BlitCase {
    std::string name;
    SDL_Color modulate;
    int x, y;
    SDL_Rect clip;  ///< w == 0: none
    Uint32 format;
};

// The picture's blit gives what SDL's own modulating blit of the same pixels gives (to a rounding
// step: SDL truncates where the picture rounds), wherever it lands and however it is clipped.
TEST(Picture, BlitMatchesSdlModulatedBlit) {
    const BlitCase cases[] = {
        {"plain", {255, 255, 255, 255}, 3, 2, {0, 0, 0, 0}, SDL_PIXELFORMAT_ARGB8888},
        {"grey tint (the field dimmed)", {128, 128, 128, 255}, 0, 0, {0, 0, 0, 0}, SDL_PIXELFORMAT_ARGB8888},
        {"colour tint", {255, 200, 30, 255}, 5, 7, {0, 0, 0, 0}, SDL_PIXELFORMAT_ARGB8888},
        {"fading", {255, 255, 255, 90}, 1, 1, {0, 0, 0, 0}, SDL_PIXELFORMAT_ARGB8888},
        {"tint and fade", {60, 120, 240, 170}, 2, 4, {0, 0, 0, 0}, SDL_PIXELFORMAT_ARGB8888},
        {"partly off the left and top", {200, 200, 200, 255}, -9, -5, {0, 0, 0, 0}, SDL_PIXELFORMAT_ARGB8888},
        {"partly off the right and bottom", {255, 255, 255, 255}, 30, 20, {0, 0, 0, 0}, SDL_PIXELFORMAT_ARGB8888},
        {"clipped", {128, 255, 128, 200}, 4, 3, {7, 6, 13, 9}, SDL_PIXELFORMAT_ARGB8888},
        {"window surface without alpha", {100, 150, 200, 255}, 2, 2, {0, 0, 0, 0}, SDL_PIXELFORMAT_RGB888},
        {"another format, through SDL", {100, 150, 200, 180}, 2, 2, {0, 0, 0, 0}, SDL_PIXELFORMAT_ABGR8888},
    };
    for (const BlitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int W = 40, H = 30;
        Picture picture(TestPixels(23, 17));
        ASSERT_TRUE(picture);
        SurfaceHandle ours = Background(W, H, c.format), theirs = Background(W, H, c.format);
        if (c.clip.w > 0) {
            SDL_SetClipRect(ours.get(), &c.clip);
            SDL_SetClipRect(theirs.get(), &c.clip);
        }
        picture.Blit(ours.get(), c.x, c.y, c.modulate);

        SurfaceHandle reference = TestPixels(23, 17);
        SDL_SetSurfaceBlendMode(reference.get(), SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(reference.get(), c.modulate.r, c.modulate.g, c.modulate.b);
        SDL_SetSurfaceAlphaMod(reference.get(), c.modulate.a);
        SDL_Rect at{c.x, c.y, 23, 17};
        SDL_BlitSurface(reference.get(), nullptr, theirs.get(), &at);

        int worst = 0, differing = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                Uint8 a[4], b[4];
                const Uint32 pa = static_cast<Uint32*>(ours->pixels)[y * (ours->pitch / 4) + x];
                const Uint32 pb = static_cast<Uint32*>(theirs->pixels)[y * (theirs->pitch / 4) + x];
                SDL_GetRGBA(pa, ours->format, &a[0], &a[1], &a[2], &a[3]);
                SDL_GetRGBA(pb, theirs->format, &b[0], &b[1], &b[2], &b[3]);
                for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(int(a[k]) - int(b[k])));
                differing += pa != pb;
            }
        EXPECT_LE(worst, 3) << differing << " pixels differ";
    }
}

// A translucent panel blended in place gives what SDL's blend of the same colour gives, inside the
// clip only.
TEST(Picture, BlendFillMatchesSdlBlendAndKeepsToTheClip) {
    for (SDL_Color c : {SDL_Color{0, 0, 0, 128}, SDL_Color{250, 40, 90, 200}, SDL_Color{10, 200, 30, 255}}) {
        SCOPED_TRACE(int(c.a));
        SurfaceHandle ours = Background(40, 30, SDL_PIXELFORMAT_RGB888),
                      theirs = Background(40, 30, SDL_PIXELFORMAT_RGB888);
        const SDL_Rect clip{5, 4, 30, 20};
        SDL_SetClipRect(ours.get(), &clip);
        SDL_SetClipRect(theirs.get(), &clip);
        Picture::BlendFill(ours.get(), {-3, 2, 70, 13}, c);
        SurfaceHandle solid(SDL_CreateRGBSurfaceWithFormat(0, 70, 13, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_FillRect(solid.get(), nullptr, (Uint32(c.a) << 24) | (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b);
        SDL_SetSurfaceBlendMode(solid.get(), SDL_BLENDMODE_BLEND);
        SDL_Rect at{-3, 2, 70, 13};
        SDL_BlitSurface(solid.get(), nullptr, theirs.get(), &at);
        int worst = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                Uint8 a[4], b[4];
                SDL_GetRGBA(static_cast<Uint32*>(ours->pixels)[y * (ours->pitch / 4) + x], ours->format, &a[0], &a[1],
                            &a[2], &a[3]);
                SDL_GetRGBA(static_cast<Uint32*>(theirs->pixels)[y * (theirs->pitch / 4) + x], theirs->format, &b[0],
                            &b[1], &b[2], &b[3]);
                for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(int(a[k]) - int(b[k])));
            }
        EXPECT_LE(worst, 3);
    }
}

/// a * b / 255, rounded: the blend's arithmetic, one channel at a time.
int MulRef(int a, int b) {
    const int t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Long runs go eight pixels at a time: a blit must give, pixel for pixel, the blend of the
// modulated source over the destination as one channel at a time computes it, whatever the run
// (opaque, translucent, transparent), its length and where the clip cuts it.
TEST(Picture, BlitOfLongRunsIsTheBlendOfEveryPixel) {
    const int W = 75, H = 6;
    SurfaceHandle pixels(SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Runs of 21 opaque, 30 translucent (every level), 5 transparent, then opaque again,
            // shifted by the row so that each run starts and ends anywhere in a block of eight.
            const int k = (x + y * 3) % 75;
            const Uint32 a = k < 21 ? 255 : k < 51 ? Uint32((k * 37 + y * 11) % 254 + 1) : k < 56 ? 0 : 255;
            const Uint32 r = (x * 37 + y * 11) & 0xff, g = (x * 5 + y * 71) & 0xff, b = (x * 97 + y * 3) & 0xff;
            static_cast<Uint32*>(pixels->pixels)[y * (pixels->pitch / 4) + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    SurfaceHandle source(SDL_ConvertSurfaceFormat(pixels.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    Picture picture(std::move(pixels));
    const SDL_Color mods[] = {{255, 255, 255, 255}, {128, 128, 128, 255}, {255, 200, 30, 255},
                              {255, 255, 255, 90},  {60, 120, 240, 170},  {255, 255, 255, 1}};
    for (const SDL_Color m : mods)
        for (const int at : {0, 3}) {
            SCOPED_TRACE(::testing::Message()
                         << int(m.r) << "," << int(m.g) << "," << int(m.b) << "," << int(m.a) << " at " << at);
            const int DW = W + 10, DH = H + 4;
            SurfaceHandle dst = TestPixels(DW, DH);  // translucent destination pixels too: the alpha lane counts
            SurfaceHandle expected = TestPixels(DW, DH);
            const SDL_Rect clip{at, 1, DW - 2 * at - 1, DH - 2};
            SDL_SetClipRect(dst.get(), &clip);
            picture.Blit(dst.get(), at, at, m);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    const int dx = x + at, dy = y + at;
                    if (dx < clip.x || dx >= clip.x + clip.w || dy < clip.y || dy >= clip.y + clip.h) continue;
                    const Uint32 sp = static_cast<Uint32*>(source->pixels)[y * (source->pitch / 4) + x];
                    Uint32& dp = static_cast<Uint32*>(expected->pixels)[dy * (expected->pitch / 4) + dx];
                    const int modulate[4] = {m.b, m.g, m.r, m.a};
                    int s[4], d[4];
                    for (int c = 0; c < 4; ++c) {
                        s[c] = MulRef(int((sp >> (8 * c)) & 0xff), modulate[c]);
                        d[c] = int((dp >> (8 * c)) & 0xff);
                    }
                    const int a = s[3];
                    Uint32 out = Uint32(a + MulRef(d[3], 255 - a)) << 24;
                    for (int c = 0; c < 3; ++c) out |= Uint32(MulRef(s[c], a) + MulRef(d[c], 255 - a)) << (8 * c);
                    dp = out;
                }
            int differing = 0;
            for (int i = 0; i < DW * DH; ++i)
                differing += static_cast<Uint32*>(dst->pixels)[i] != static_cast<Uint32*>(expected->pixels)[i];
            EXPECT_EQ(differing, 0);
        }
}

// The full-screen flashes and backdrops take a fill of their own: it must give exactly the pixels
// of a blit of a picture of that colour (so nothing on screen changes), alpha included, at every
// opacity, for widths that leave a few pixels after the last whole block.
TEST(Picture, BlendFillGivesTheBlitOfThatColourExactly) {
    const int W = 37, H = 5;
    for (int alpha = 1; alpha < 255; alpha += 2) {
        const SDL_Color c{Uint8(alpha * 7), Uint8(255 - alpha), Uint8(alpha * 3 + 40), Uint8(alpha)};
        SurfaceHandle ours = TestPixels(W, H), theirs = TestPixels(W, H);  // translucent pixels below too
        Picture::BlendFill(ours.get(), {0, 0, W, H}, c);
        SurfaceHandle solid(SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_FillRect(solid.get(), nullptr, (Uint32(c.a) << 24) | (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b);
        Picture(std::move(solid)).Blit(theirs.get(), 0, 0);
        int differing = 0;
        for (int i = 0; i < W * H; ++i)
            differing += static_cast<Uint32*>(ours->pixels)[i] != static_cast<Uint32*>(theirs->pixels)[i];
        EXPECT_EQ(differing, 0) << "alpha " << alpha;
    }
}

TEST(Picture, KnowsAnOpaquePictureAndRefusesNothingToDraw) {
    SurfaceHandle solid(SDL_CreateRGBSurfaceWithFormat(0, 9, 5, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(solid.get(), nullptr, 0xff336699u);
    Picture opaque(std::move(solid));
    EXPECT_TRUE(opaque.opaque());
    EXPECT_EQ(opaque.width(), 9);
    EXPECT_FALSE(Picture(TestPixels(8, 8)).opaque());

    Picture empty(nullptr);
    EXPECT_FALSE(empty);
    SurfaceHandle dst = Background(4, 4, SDL_PIXELFORMAT_ARGB8888);
    empty.Blit(dst.get(), 0, 0);  // draws nothing, and does not crash
    opaque.Blit(nullptr, 0, 0);
}

}  // namespace
}  // namespace engine
