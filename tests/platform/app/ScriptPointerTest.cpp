// Script pointer steps use screenshot axes: `press X Y` is in window pixels from the top-left
// corner, y down, and `move DX DY` moves down the screen for a positive DY. A press where nothing
// takes it is allowed, and the log says what was under the point.
#include "platform/app/ScriptDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using ::testing::HasSubstr;

class ScriptPointer : public ::testing::Test {
protected:
    ScriptPointer() {
        ScreenSettings::Current().width = 540;
        ScreenSettings::Current().height = 960;
        // A 100 x 100 pixel button in the top-left corner (canvas units are half pixels here).
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>()->matchWidthOrHeight = 0;
        GameObject* button = GameObject::Create("Corner", &canvas->transform);
        auto* rt = button->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
        rt->sizeDelta = {200, 200};
        button->AddComponent<Image>();
        clicked = button->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
    }
    ~ScriptPointer() override { ScreenSettings::Current() = saved; }

    /// Runs a script to its end; the driver's failure text, or empty.
    std::string Run(const std::string& script) {
        ScriptDriver driver;
        std::string err;
        if (!driver.LoadText(script, err)) return err;
        for (int guard = 0; guard < 1000; ++guard) {
            auto status = driver.BeforeFrame();
            if (status == ScriptDriver::Status::Failed) return driver.failure();
            if (status != ScriptDriver::Status::RunFrame) return {};
            engine.Frame(1.0 / 60);
        }
        return "script did not end";
    }

    ScreenSettings saved = ScreenSettings::Current();
    Engine engine;
    int clicks = 0;
    Connection clicked;
};

TEST_F(ScriptPointer, PressPointsAreWindowPixelsFromTheTopLeft) {
    Log::Capture log;
    ASSERT_EQ(Run("press 50 50\nrelease\n"), "");
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.Contains("script line 1: press 50 50 lands on 'Canvas/Corner'"));
    // The bottom-left corner is not the button (it would be if y went up).
    log.Clear();
    ASSERT_EQ(Run("press 50 910\nrelease\n"), "");
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0], HasSubstr("script line 1: press 50 910 lands on nothing"));
}

TEST_F(ScriptPointer, MovesGoDownTheScreenForPositiveDy) {
    ASSERT_EQ(Run("press 270 480\nmove 30 100 2\n"), "");
    // Game code reads screen pixels with y up: 100 pixels down the screen is y 480 - 100.
    EXPECT_FLOAT_EQ(Input::mousePosition.x, 300);
    EXPECT_FLOAT_EQ(Input::mousePosition.y, 380);
    ASSERT_EQ(Run("move 0 -200\nrelease\n"), "");
    EXPECT_FLOAT_EQ(Input::mousePosition.y, 580);
    EXPECT_EQ(clicks, 0);
}

TEST(ScriptInput, PressMoveReleaseDriveThePointer) {
    Engine engine;
    ScriptDriver script;
    std::string error;
    ASSERT_TRUE(script.LoadText("press 100 200\nmove 30 -60 3\nrelease\n", error)) << error;
    std::vector<PointerEvent> seen;
    while (script.BeforeFrame() == ScriptDriver::Status::RunFrame) {
        engine.Frame(1.0 / 60);
        for (auto& e : Input::pointerEvents()) seen.push_back(e);
    }
    ASSERT_FALSE(seen.empty());
    // The script's last frame has been consumed: nothing is left queued.
    for (auto& e : Input::pointerEvents()) EXPECT_NE(e.type, PointerEvent::Type::Down);
    int downs = 0, ups = 0;
    for (auto& e : seen) {
        downs += e.type == PointerEvent::Type::Down;
        ups += e.type == PointerEvent::Type::Up;
    }
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(seen.back().type, PointerEvent::Type::Up);
    // Script points are screenshot axes (y down from the top of the 960-pixel screen); the
    // pointer reports screen pixels, y up: (130, 140) from the top is (130, 820) from the bottom.
    EXPECT_FLOAT_EQ(seen.back().position.x, 130);
    EXPECT_FLOAT_EQ(seen.back().position.y, 820);
    EXPECT_FLOAT_EQ(Input::mousePosition.x, 130);
}

}  // namespace
}  // namespace engine
