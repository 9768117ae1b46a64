/*
 * Drives two modal windows, a timed tap and a simulated advert, with pointer events and engine
 * frames, and checks which answer reaches the caller. Both fixtures fill in the window's fields
 * while it is inactive, then activate it; after a first frame it is hidden, and a static call
 * opens it again with a callback. The open tap window slows game time to a tenth, so RunSeconds,
 * which counts unscaled seconds, needs ten of them to use up the one-second limit.
 */
#include "support/UiFixture.h"

#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toast.h"
#include "stage_ui/AdsSimulation.h"
#include "stage_ui/WindowQTE.h"
#include "support/Printers.h"

#include <string>
#include <vector>

using namespace tankrank;

namespace stage_ui_testing {

class QuickTime : public engine::testing::UiFixture {
protected:
    QuickTime() {
        engine::GameObject* canvas = MakeCanvas();
        window = &MakeRect(canvas, "WindowQTE", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject();
        window->SetActive(false);  // fields first, as a scene sets them before the window wakes
        area = MakeRect(window, "SpawnArea", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 600});
        engine::GameObject* ring = MakePanel(window, "img_circle", {0, 0}, {160, 160});
        engine::GameObject* text =
            &MakeRect(window, "text_cd", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {300, 80})->gameObject();
        qte = window->AddComponent<WindowQTE>();
        qte->img_circle = ring->GetComponent<engine::Image>();
        qte->btn_qte = ring->AddComponent<engine::Button>();
        qte->text_cd = text->AddComponent<engine::Text>();
        qte->rt_spawnArea = area;
        qte->value_cd = 1;
        window->SetActive(true);
    }
    // The callback notes the time scale at the moment it runs, which is how the tests tell whether
    // the window restored it before answering.
    void Open() {
        engine.Frame(1.0 / 60);  // the window registers and hides itself
        WindowQTE::TriggerQTE([this](bool ok) {
            results.push_back(ok);
            scaleAtCallback = engine::Time::timeScale;
        });
    }
    // Layout runs first because the ring is placed at random, and its screen centre is only right
    // once the canvas has been laid out.
    void Tap() {
        engine::CanvasSystem::Current()->Layout();
        const engine::Vector2 at = qte->img_circle->GetComponent<engine::RectTransform>()->ScreenCenter();
        events().PointerDown(at);
        events().PointerUp(at);
        engine.Frame(1.0 / 60);
    }

    engine::GameObject* window = nullptr;
    engine::RectTransform* area = nullptr;
    WindowQTE* qte = nullptr;
    std::vector<bool> results;
    float scaleAtCallback = -1;
};

TEST_F(QuickTime, RegistersHiddenAndOpensInSlowMotion) {
    engine.Frame(1.0 / 60);
    EXPECT_EQ(WindowQTE::instance, qte);
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(qte->text_cd->text, "1");
    Open();
    EXPECT_TRUE(window->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.1f);
    // 30 / 60 = 0.5 s unscaled, times 0.1 is 0.05 s, which leaves 1 - 0.05 = 0.95.
    engine.RunFrames(30);  // 0.05 s of game time
    EXPECT_EQ(qte->text_cd->text, "00.95");
}

TEST_F(QuickTime, MissResetsTheTimeScaleBeforeTheCallback) {
    Open();
    engine.RunSeconds(9.5);  // 0.95 s of game time
    EXPECT_TRUE(results.empty());
    engine.RunSeconds(1);
    ASSERT_EQ(results, std::vector<bool>{false});
    EXPECT_FLOAT_EQ(scaleAtCallback, 1);
    EXPECT_FALSE(window->activeSelf());
    // The last frame may overshoot the limit, yet the remainder must read exactly 0, not a
    // negative number.
    EXPECT_EQ(WindowQTE::Value_cd, 0);
}

TEST_F(QuickTime, TapInTimeSucceedsAndLeavesTheTimeScaleToTheCaller) {
    int successes = 0;
    const engine::Connection succeeding = qte->OnSuccess.AddListener([&] { ++successes; });
    Open();
    engine.RunSeconds(2);
    Tap();
    ASSERT_EQ(results, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(scaleAtCallback, 0.1f);
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(window->activeSelf());
    // About 0.2 s of the 1 s is used by then, so roughly 0.8 remains and 0.5 leaves a margin.
    EXPECT_GT(WindowQTE::Value_cd, 0.5f);  // keeps what was left
}

TEST_F(QuickTime, ZeroTimeLimitMissesInTheFirstFrame) {
    qte->value_cd = 0;
    Open();
    engine.Frame(1.0 / 60);
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(QuickTime, ASecondTriggerReplacesThePendingCaller) {
    Open();
    std::vector<bool> second;
    engine.RunSeconds(5);
    WindowQTE::TriggerQTE([&](bool ok) { second.push_back(ok); });
    // 5 + 9 = 14 s is 1.4 s of game time, past the limit unless the second trigger restarted the
    // countdown. Two more seconds bring the second run to 1.1 s, so it misses.
    engine.RunSeconds(9);  // restarted: still open
    EXPECT_TRUE(window->activeSelf());
    engine.RunSeconds(2);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(second, std::vector<bool>{false});
}

TEST_F(QuickTime, RingLandsInsideTheSpawnArea) {
    engine.Frame(1.0 / 60);
    engine::CanvasSystem::Current()->Layout();
    const engine::Vector2 c = area->ScreenCenter();
    // The position is random, so one draw could fit by luck; twenty are tried. The bounds are half
    // of the 400 by 600 area on each side of its centre.
    for (int i = 0; i < 20; ++i) {
        const engine::Vector3 p = qte->GetRandomPosition();
        EXPECT_LE(std::abs(p.x - c.x), 200.f);
        EXPECT_LE(std::abs(p.y - c.y), 300.f);
        EXPECT_EQ(p.z, 0);
    }
}

class Advert : public engine::testing::UiFixture {
protected:
    Advert() {
        engine::GameObject* canvas = MakeCanvas();
        window = &MakeRect(canvas, "AdsSimulation", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject();
        window->SetActive(false);
        auto* ads = window->AddComponent<AdsSimulation>();
        // The buttons span -300 to -100 and 100 to 300 across, so a click at one centre cannot hit
        // the other.
        ads->btn_success = MakePanel(window, "btn_success", {-200, 0}, {200, 100})->AddComponent<engine::Button>();
        ads->btn_failure = MakePanel(window, "btn_failure", {200, 0}, {200, 100})->AddComponent<engine::Button>();
        window->SetActive(true);
        engine.Frame(1.0 / 60);
    }
    void Click(const char* name) {
        engine::CanvasSystem::Current()->Layout();
        const engine::Vector2 at =
            window->transform.Find(name)->gameObject().GetComponent<engine::RectTransform>()->ScreenCenter();
        events().PointerDown(at);
        events().PointerUp(at);
        engine.Frame(1.0 / 60);
    }
    engine::GameObject* window = nullptr;
};

TEST_F(Advert, OnlyTheNewestCallerHearsTheAnswer) {
    EXPECT_FALSE(window->activeSelf());
    std::vector<std::string> heard;
    AdsSimulation::SimAds([&](bool ok) { heard.push_back(std::string("first ") + (ok ? "yes" : "no")); });
    // The second call replaces the first callback; a list of exactly one entry shows that the
    // first is dropped and the second answers once.
    AdsSimulation::SimAds([&](bool ok) { heard.push_back(std::string("second ") + (ok ? "yes" : "no")); });
    EXPECT_TRUE(window->activeSelf());
    Click("btn_success");
    EXPECT_EQ(heard, std::vector<std::string>{"second yes"});
    EXPECT_FALSE(window->activeSelf());
}

TEST_F(Advert, FailureShowsTheToast) {
    // Starts as true so that only the callback can make it false.
    bool answer = true;
    AdsSimulation::SimAds([&](bool ok) { answer = ok; });
    Click("btn_failure");
    EXPECT_FALSE(answer);
    EXPECT_EQ(engine::Toast::Current(), "没广告啊！");
}

}  // namespace stage_ui_testing
