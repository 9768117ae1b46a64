// The radial fill as drawn: the countdown ring must show on every frame, at every fill value.
#include "support/UiFixture.h"

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

#include <cmath>

namespace engine::testing {
namespace {

class ImageFill : public UiFixture {
protected:
    // The headless frame is 540 x 960 pixels: the screen the canvas lays out on matches it.
    ImageFill() { Screen::SetOverride(Vector2{540, 960}); }

    /// Pure red pixels in the frame just drawn.
    int RedPixels() {
        auto frame = Renderer::Current()->CaptureFrame();
        EXPECT_TRUE(frame);
        if (!frame) return 0;
        int n = 0;
        for (int y = 0; y < frame->h; ++y)
            for (int x = 0; x < frame->w; ++x) {
                const Uint32 v = static_cast<Uint32*>(frame->pixels)[y * (frame->pitch / 4) + x];
                SDL_Color c;
                SDL_GetRGBA(v, frame->format, &c.r, &c.g, &c.b, &c.a);
                if (c.r > 200 && c.g < 60 && c.b < 60) ++n;
            }
        return n;
    }
};

}  // namespace

TEST_F(ImageFill, ARadialFillCoversItsShareOfTheRectangleAtEveryFillValue) {
    // Sides of 220 canvas units at a third of the canvas width: every fill angle meets the rim
    // at coordinates that are not exact in floating point.
    GameObject* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas, "Ring", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {37.3f, -81.7f}, {220, 220});
    auto* img = rt->gameObject().AddComponent<Image>();
    img->sprite = Sprite::Solid(8, 8, {255, 0, 0, 255});
    img->imageType = Image::Type::Filled;
    img->fillOrigin = Image::Origin360::Top;

    img->fillAmount = 1;
    engine.RunFrames(1);
    const int full = RedPixels();
    ASSERT_GT(full, 0);
    for (bool clockwise : {true, false}) {
        img->fillClockwise = clockwise;
        for (int step = 1; step < 100; ++step) {
            const float fill = float(step) / 100.f;
            img->fillAmount = fill;
            engine.RunFrames(1);
            const int drawn = RedPixels();
            // The pie's share of a square follows the angle to within about 1 %.
            EXPECT_NEAR(double(drawn) / full, fill, 0.03) << "fill " << fill << (clockwise ? " cw" : " ccw");
        }
    }
}

}  // namespace engine::testing

namespace engine::testing {

// A flash at rest (a full-screen picture drawn fully transparent) has its picture made ahead, after
// the first frames, so that the frame its fade starts in rasterises nothing; and it still draws
// nothing while transparent.
TEST_F(ImageFill, APictureAtRestIsMadeAheadAfterTheFirstFramesAndStaysUnseen) {
    GameObject* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas, "Flash", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* img = rt->gameObject().AddComponent<Image>();
    const auto sprite = Sprite::Solid(8, 8, {255, 0, 0, 255});
    img->sprite = sprite;
    img->color.a = 0;
    engine.RunFrames(1);  // laid out (headless frames draw nothing: the captures below are the drawn ones)
    for (int frame = 1; frame <= 3; ++frame) {
        EXPECT_EQ(RedPixels(), 0) << "frame " << frame;
        EXPECT_EQ(sprite->HasTransformedPicture(540, 960, 0, false, false), frame == 3) << "frame " << frame;
    }
    img->color.a = 1;
    EXPECT_GT(RedPixels(), 540 * 960 / 2);
}

}  // namespace engine::testing
