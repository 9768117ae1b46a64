/*
 * Scrolls a list of 2000 units inside a view of 1000 by code, finger and wheel, and checks where
 * the content ends up. The fixture builds the canvas, view and content and runs one frame before a
 * test starts. Results are read from the content's anchored y, which goes from 0 at the top of the
 * list to 1000 at its bottom.
 */
#include "support/UiFixture.h"

#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "support/Printers.h"

namespace engine::testing {

class ScrollRectClamp : public UiFixture {
protected:
    ScrollRectClamp() {
        GameObject* canvas = MakeCanvas();
        GameObject* view = MakePanel(canvas, "scroll", {0, 0}, {600, 1000});  // y 460..1460 on screen
        view->AddComponent<RectMask2D>();
        // Anchors and pivot are on the view's top edge, so y is how far the content has been moved
        // up.
        content = MakeRect(view, "content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2000});
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = content;
        engine.Frame(1.0 / 60);
    }
    // Press, one move and release all arrive before a single frame is run.
    void Drag(Vector2 from, Vector2 to) {
        events().PointerDown(from);
        events().PointerMove(to);
        events().PointerUp(to);
        engine.Frame(1.0 / 60);
    }
    RectTransform* content;
    ScrollRect* scroll;
};

TEST_F(ScrollRectClamp, NormalisedPositionMapsTopToOneAndIsClamped) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 750);  // (1 - 0.25) × (2000 - 1000)
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
    scroll->SetVerticalNormalizedPosition(2);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
    scroll->SetVerticalNormalizedPosition(-1);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 1000);
}

TEST_F(ScrollRectClamp, DraggingFollowsTheFingerAndStopsAtTheEnds) {
    // Without inertia the content rests where the finger leaves it, so exact positions can be
    // compared.
    scroll->inertia = false;
    scroll->SetVerticalNormalizedPosition(0.25f);
    Drag({540, 960}, {540, 600});  // finger down 360 px: the content follows
    // 750 - 360 = 390, and the normalised position is 1 - 390 / 1000 = 0.61.
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 390);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.61f, 1e-5f);
    Drag({540, 960}, {540, 500});  // past the top: held at the top
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
    // Each drag moves up 900: the first goes from 0 to 900, the second would reach 1800 and is
    // held at 1000.
    Drag({540, 500}, {540, 1400});
    Drag({540, 500}, {540, 1400});
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 1000);  // past the bottom: held at the bottom
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollRectClamp, AFlickGlidesOnAndTheWheelScrolls) {
    events().PointerDown({540, 700});
    // A frame after each move spreads the 150 pixels over time, which gives the content a speed to
    // glide with after release.
    for (int i = 1; i <= 5; ++i) {
        events().PointerMove({540, 700 + 30.f * float(i)});
        engine.Frame(1.0 / 60);
    }
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 150);  // with the finger
    events().PointerUp({540, 850});
    engine.Frame(1.0 / 60);
    const float released = content->anchoredPosition.y;
    engine.RunFrames(30);
    EXPECT_GT(content->anchoredPosition.y, released + 20);
    engine.RunFrames(600);
    EXPECT_LE(content->anchoredPosition.y, 1000);
    EXPECT_EQ(scroll->velocity, Vector2());

    scroll->SetVerticalNormalizedPosition(1);
    events().Scroll({540, 960}, {0, -2});  // two notches towards the user: down the list
    engine.RunFrames(300);
    EXPECT_NEAR(content->anchoredPosition.y, 2 * scroll->scrollSensitivity, 5);  // the glide covers a notch each
}

}  // namespace engine::testing
