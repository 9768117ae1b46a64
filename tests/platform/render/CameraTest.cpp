#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/CameraShake.h"
#include "platform/render/ScreenSettings.h"
#include "platform/render/WorldRenderer.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform.localPosition = {1.5f, -2, -10};
        camera = go->AddComponent<Camera>();
        camera->orthographicSize = 4;
    }
    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, MainIsTheCameraTaggedMainCamera) {
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, NestedEngineSeesOnlyItsOwnCamerasAndRenderers) {
    GameObject* outerSprite = GameObject::Create("OuterSprite");
    outerSprite->AddComponent<WorldRenderer>();
    ASSERT_EQ(WorldRenderer::enabledRenderers().size(), 1u);
    {
        Engine inner;
        EXPECT_EQ(Camera::main(), nullptr);
        EXPECT_TRUE(Camera::allCameras().empty());
        EXPECT_TRUE(WorldRenderer::enabledRenderers().empty());
        GameObject* go = GameObject::Create("Inner Camera");
        go->tag = "MainCamera";
        Camera* innerCamera = go->AddComponent<Camera>();
        GameObject::Create("InnerSprite")->AddComponent<WorldRenderer>();
        EXPECT_EQ(Camera::main(), innerCamera);
        EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{innerCamera});
        ASSERT_EQ(WorldRenderer::enabledRenderers().size(), 1u);
        EXPECT_EQ(&WorldRenderer::enabledRenderers()[0]->gameObject(), GameObject::Find("InnerSprite"));
        inner.Frame(1.0 / 60);
    }
    // The inner engine's objects went with it; the outer engine's lists are as they were.
    EXPECT_EQ(Camera::main(), camera);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{camera});
    ASSERT_EQ(WorldRenderer::enabledRenderers().size(), 1u);
    EXPECT_EQ(&WorldRenderer::enabledRenderers()[0]->gameObject(), outerSprite);
    engine.Frame(1.0 / 60);
}

TEST_F(CameraTest, WorldAndScreenRoundTrip) {
    // 540x960 screen, 8 units high: 120 px per unit; the camera's position is the centre.
    Vector3 centre = camera->WorldToScreenPoint({1.5f, -2, 0});
    EXPECT_FLOAT_EQ(centre.x, 270);
    EXPECT_FLOAT_EQ(centre.y, 480);
    Vector3 top = camera->WorldToScreenPoint({1.5f, 2, 0});
    EXPECT_FLOAT_EQ(top.y, 960);  // y up: the top edge

    for (Vector3 w : {Vector3{0, 0, 0}, Vector3{-3.25f, 7.5f, 0}, Vector3{10, -10, 0}}) {
        Vector3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(w));
        EXPECT_NEAR(back.x, w.x, 1e-4f);
        EXPECT_NEAR(back.y, w.y, 1e-4f);
    }
    Vector3 s{100, 200, 10};
    Vector3 w = camera->ScreenToWorldPoint(s);
    EXPECT_FLOAT_EQ(w.z, 0);  // 10 in front of a camera at z -10
    Vector3 again = camera->WorldToScreenPoint(w);
    EXPECT_NEAR(again.x, 100, 1e-3f);
    EXPECT_NEAR(again.y, 200, 1e-3f);
}

TEST_F(CameraTest, ShakeMovesTheCameraAndReturnsItToRest) {
    CameraShake::Shake(1, 10, {0.5f, 0.5f, 0}, nullptr, true);
    float moved = 0;
    for (int i = 0; i < 30; ++i) {
        engine.Frame(1.0 / 60);
        Vector3 p = camera->transform().position();
        moved = std::max(moved, std::abs(p.x - 1.5f) + std::abs(p.y + 2));
    }
    EXPECT_GT(moved, 0.05f);
    engine.RunFrames(40);
    Vector3 p = camera->transform().position();
    EXPECT_NEAR(p.x, 1.5f, 1e-4f);
    EXPECT_NEAR(p.y, -2, 1e-4f);
    EXPECT_FLOAT_EQ(p.z, -10);
}

TEST_F(CameraTest, RelativeShakeKeepsMovementMadeMeanwhile) {
    CameraShake::Shake(0.5f, 10, {0.3f, 0.3f, 0}, camera, true);
    for (int i = 0; i < 60; ++i) {
        camera->transform().Translate({0.01f, 0, 0});
        engine.Frame(1.0 / 60);
    }
    Vector3 p = camera->transform().position();
    EXPECT_NEAR(p.x, 1.5f + 0.6f, 1e-3f);
    EXPECT_NEAR(p.y, -2, 1e-4f);
}

// A stage field 10.8 wide and 19.2 high framed for 9:16: on every phone shape it stays whole,
// filling the width, with the extra height split evenly above and below; on a wide window the
// height decides and the extra width lies to the sides.
TEST_F(CameraTest, FitWidthKeepsTheWholeFieldOnEveryScreenShape) {
    struct Case {
        int w, h;
        float halfHeight;  // of the view shown, world units
        float halfWidth;
    };
    const Case cases[] = {
        {540, 960, 9.6f, 5.4f},       // 9:16
        {540, 1170, 11.7f, 5.4f},     // 9:19.5
        {540, 1260, 12.6f, 5.4f},     // 9:21
        {1280, 720, 9.6f, 17.0667f},  // landscape window
    };
    ScreenSettings& opts = ScreenSettings::Current();
    const ScreenSettings saved = opts;
    camera->transform().localPosition = {0, 0, -10};
    camera->orthographicSize = 9.6f;
    camera->fitWidth = 10.8f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        opts.width = c.w;
        opts.height = c.h;
        EXPECT_NEAR(camera->viewHalfHeight(), c.halfHeight, 1e-3f);
        EXPECT_NEAR(camera->viewMax().x, c.halfWidth, 1e-3f);
        EXPECT_NEAR(camera->viewMin().y, -c.halfHeight, 1e-3f);
        // The field's corners are on screen, and the margins above and below are equal.
        const Vector3 topLeft = camera->WorldToScreenPoint({-5.4f, 9.6f, 0});
        const Vector3 bottomRight = camera->WorldToScreenPoint({5.4f, -9.6f, 0});
        EXPECT_GE(topLeft.x, -0.01f);
        EXPECT_LE(bottomRight.x, c.w + 0.01f);
        EXPECT_GE(bottomRight.y, -0.01f);
        EXPECT_LE(topLeft.y, c.h + 0.01f);
        EXPECT_NEAR(bottomRight.y, c.h - topLeft.y, 0.01f);
    }
    camera->fitWidth = 0;  // off: the height alone decides, the sides are cut on a tall phone
    opts.width = 540;
    opts.height = 1260;
    EXPECT_FLOAT_EQ(camera->viewHalfHeight(), 9.6f);
    EXPECT_LT(camera->viewMax().x, 5.4f);
    opts = saved;
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A view taken for a frame's drawing answers exactly as the camera does when asked afresh, for
// every query and camera setting; once the drawing is over, a camera that moved or changed its
// size answers for where it is now, not for the view taken before.
TEST_F(CameraTest, ATakenViewAnswersAsAFreshOneAndIsLetGoAfterTheDrawing) {
    struct Setting {
        const char* name;
        float size, fitWidth;
        Vector3 at;
    };
    const Setting settings[] = {{"height decides", 4, 0, {1.5f, -2, -10}},
                                {"field width decides (a tall screen)", 6.4f, 12, {0, 3, -10}},
                                {"under a moved parent", 5, 7, {-2, 0.5f, -10}}};
    GameObject* rig = GameObject::Create("Rig");
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.name);
        camera->orthographicSize = s.size;
        camera->fitWidth = s.fitWidth;
        camera->transform().localPosition = s.at;
        if (std::string(s.name) == "under a moved parent") {
            camera->transform().SetParent(&rig->transform, false);
            rig->transform.localPosition = {3, -1, 0};
        }
        const Vector3 world{2.25f, -1.5f, 0}, screen{100, 300, 10};
        const Vector2 fMin = camera->viewMin(), fMax = camera->viewMax();
        const Vector3 fScreen = camera->WorldToScreenPoint(world), fWorld = camera->ScreenToWorldPoint(screen);
        const float fK = camera->pixelsPerUnit(), fHalf = camera->viewHalfHeight();
        camera->BeginView();
        EXPECT_EQ(camera->viewMin(), fMin);
        EXPECT_EQ(camera->viewMax(), fMax);
        EXPECT_EQ(camera->WorldToScreenPoint(world), fScreen);
        EXPECT_EQ(camera->ScreenToWorldPoint(screen), fWorld);
        EXPECT_EQ(camera->pixelsPerUnit(), fK);
        EXPECT_EQ(camera->viewHalfHeight(), fHalf);
        camera->EndView();
        // Moved and zoomed after the drawing (a shake, a stage's camera): asked afresh.
        rig->transform.localPosition += Vector3{0.5f, 0.25f, 0};
        camera->transform().localPosition += Vector3{1, 2, 0};
        camera->orthographicSize += 1;
        const Vector2 movedMin = camera->viewMin();
        EXPECT_NE(movedMin, fMin);
        camera->BeginView();
        EXPECT_EQ(camera->viewMin(), movedMin);
        camera->EndView();
    }
}

}  // namespace
}  // namespace engine
