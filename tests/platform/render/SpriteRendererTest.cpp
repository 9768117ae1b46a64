/*
 * Checks when a sprite renderer counts as visible and what bounds it reports. The tests move or
 * reshape one ball in front of a fixed camera; a probe on the same object counts the notices sent
 * as frames run. Notices mark changes, so staying in or out of view adds none.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/data/AssetDatabase.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace engine {

/// Counts the visibility notices its object receives.
class VisibilityProbe : public Component {
    ENGINE_COMPONENT(VisibilityProbe, Component)
public:
    int visible = 0, invisible = 0;
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override { ++invisible; }
};
ENGINE_REGISTER_TEST_COMPONENT(VisibilityProbe)

namespace {

class SpriteRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        AssetDatabase::Clear();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->orthographicSize = 5;  // view: x ±2.8125, y ±5
        ball = GameObject::Create("Ball");
        auto* sr = ball->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Load("sprites/ball.svg");  // 1 x 1 unit
        probe = ball->AddComponent<VisibilityProbe>();
    }
    Engine engine;
    GameObject* ball = nullptr;
    VisibilityProbe* probe = nullptr;
};

// The ball reaches 0.5 from its centre and the view ends at y = 5. At 5.4 its lower edge is at
// 4.9, still in view; at 5.6 it is at 5.1, outside.
TEST_F(SpriteRendererTest, InvisibleOnceWhenLeavingTheViewWithoutDrawing) {
    engine.RunFrames(1);
    EXPECT_EQ(probe->visible, 1);
    EXPECT_EQ(probe->invisible, 0);

    ball->transform.localPosition = {0, 5.4f, 0};  // half the ball still inside
    engine.RunFrames(1);
    EXPECT_EQ(probe->invisible, 0);

    ball->transform.localPosition = {0, 5.6f, 0};
    // Three frames out of view must still give a single notice.
    engine.RunFrames(3);
    EXPECT_EQ(probe->invisible, 1);
    EXPECT_FALSE(ball->GetComponent<SpriteRenderer>()->isVisible());

    ball->transform.localPosition = {0, 0, 0};
    engine.RunFrames(1);
    EXPECT_EQ(probe->visible, 2);
}

// No frame is run, so the bounds must come from the current transform. Scaling comes before
// turning: the 1 x 1 ball becomes 2 x 3, then 3 x 2 after 90 degrees.
TEST_F(SpriteRendererTest, SizeFollowsSpritePixelsPerUnitAndScale) {
    ball->transform.localScale = {2, 3, 1};
    ball->transform.localRotation = 90;
    Vector2 mn, mx;
    ASSERT_TRUE(ball->GetComponent<SpriteRenderer>()->GetBounds(mn, mx));
    EXPECT_NEAR(mx.x - mn.x, 3, 1e-4f);  // turned a quarter: height becomes width
    EXPECT_NEAR(mx.y - mn.y, 2, 1e-4f);
}

}  // namespace
}  // namespace engine
