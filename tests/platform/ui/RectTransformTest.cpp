/*
 * Builds small trees of rectangles on a canvas and compares their screen corners, centres and
 * converted points with numbers worked out by hand. A rectangle's place comes from its parent's
 * size through the anchors, then from position, pivot and size, and last from the scale of the
 * panel above it. The canvas scale is tested apart, through a static function that needs no
 * canvas.
 */
#include "support/UiFixture.h"

#include "platform/ui/Canvas.h"
#include "support/Printers.h"

namespace engine::testing {

using RectTransformLayout = UiFixture;

TEST_F(RectTransformLayout, AnchorsPivotPositionAndSizePlaceTheRectangle) {
    // Canvas 1080 x 1920 at scale 1: screen pixels, origin bottom-left.
    struct Case {
        Vector2 aMin, aMax, pivot, pos, size;
        Rect screen;  // expected bottom-left corner and size
    };
    // In the second case the anchor (0, 1) is the canvas point (0, 1920), the position moves it to
    // (20, 1890), and the pivot (0, 1) makes that the top-left corner, so the bottom edge is 1890
    // - 100 = 1790. With stretched anchors the size is added to the anchor span: 1080 - 40 = 1040.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},  // centred
        {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {20, 1790, 200, 100}},                 // top-left corner
        {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {970, 10, 100, 50}},                    // bottom-right
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1040, 1880}},              // stretch, inset 20
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 160}, {0, 1760, 1080, 160}},                   // top bar
        {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 100}, {300, 300}, {390, 100, 300, 300}},         // bottom centre
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 100}, {540, 960, 200, 100}},        // pivot at corner
    };
    GameObject* canvas = MakeCanvas();
    for (const Case& c : cases) {
        RectTransform* rt = MakeRect(canvas, "r", c.aMin, c.aMax, c.pivot, c.pos, c.size);
        Vector3 w[4];
        rt->GetWorldCorners(w);
        // Corner 0 is the bottom-left one and corner 2 the top-right one, so their difference is
        // the size.
        EXPECT_NEAR(w[0].x, c.screen.x, 1e-3f);
        EXPECT_NEAR(w[0].y, c.screen.y, 1e-3f);
        EXPECT_NEAR(w[2].x - w[0].x, c.screen.width, 1e-3f);
        EXPECT_NEAR(w[2].y - w[0].y, c.screen.height, 1e-3f);
    }
}

TEST_F(RectTransformLayout, ChildScaleAndScreenToLocal) {
    GameObject* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas, "panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 400});
    panel->transform().localScale = Vector3(2, 2, 1);
    RectTransform* knob = MakeRect(&panel->gameObject(), "knob", {0, 0}, {0, 0}, {0.5f, 0.5f}, {50, 50}, {100, 100});
    // The knob's centre: panel centre (640, 960), its bottom-left corner 200 units away at scale 2.
    EXPECT_EQ(knob->ScreenCenter(), Vector2(640 - 400 + 100, 960 - 400 + 100));
    Vector2 local;
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(*knob, {340 + 80, 660}, local));
    EXPECT_NEAR(local.x, 40, 1e-3f);  // 80 pixels at scale 2
    EXPECT_NEAR(local.y, 0, 1e-3f);
    EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(*knob, {340 + 99, 660 + 99}));
    EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(*knob, {340 + 101, 660}));
    // A scale of zero folds the panel to a point, so no screen point can be mapped back and the
    // conversion has to report failure.
    panel->transform().localScale = Vector3(0, 0, 1);
    EXPECT_FALSE(RectTransform::ScreenPointToLocalPointInRectangle(*knob, {340, 660}, local));
}

TEST(CanvasScaler, MatchesWidthHeightOrBlend) {
    const Vector2 ref{1080, 1920};
    EXPECT_FLOAT_EQ(Canvas::ScaleFor(540, 960, ref, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Canvas::ScaleFor(1080, 2400, ref, 0), 1.f);
    EXPECT_FLOAT_EQ(Canvas::ScaleFor(1080, 2400, ref, 1), 1.25f);
    EXPECT_NEAR(Canvas::ScaleFor(2160, 1920, ref, 0.5f), 1.41421f, 1e-4f);  // geometric mean of 2 and 1
}

}  // namespace engine::testing
