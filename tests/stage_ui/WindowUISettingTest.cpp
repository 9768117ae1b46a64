/*
 * Drives the settings window from a real template through clicks and checks what comes out: stored
 * preferences, the audio switches, the exit button on show and the quit request. Tests begin by
 * calling Open, which builds the scene and fills the flow, audio and window pointers; these are
 * null until then. A preference the window should start from has to be stored before Open, because
 * the toggles take their state as the window opens. Click and Shown find objects by their path
 * from the canvas.
 */
#include "stage_ui/StagePanelsFixture.h"

#include "audio/AudioManager.h"
#include "platform/ui/Toggle.h"
#include "stage_ui/Top_UI_Manager.h"
#include "stage_ui/WindowUISetting.h"

using namespace tankrank;

namespace stage_ui_testing {

// The settings window as shipped (its template), under a canvas, with the game flow and the audio
// switches service.
class SettingsWindow : public StagePanelsFixture {
protected:
    // Returns void because gtest's ASSERT macros need it. The state is set before the first frame,
    // so the window opens with it already in place.
    void Open(GameState state) {
        flow = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        flow->State = state;
        audio = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* tmpl = engine::AssetDatabase::LoadTemplate("templates/window_setting.json");
        ASSERT_NE(tmpl, nullptr);
        engine::GameObject* copy = engine::Instantiate(*tmpl, &canvas->transform);
        // The tests' paths begin with Canvas/WindowSetting, so the copy must carry the template's
        // name to be found.
        copy->name = tmpl->name;  // as the panels' manager names it
        window = copy->GetComponent<WindowUISetting>();
        ASSERT_NE(window, nullptr);
        // Starting hidden means that a window seen after Open was shown by the steps below, not by
        // the template's saved state.
        window->gameObject().SetActive(false);  // as the panels' manager leaves it
        engine.Frame(1.0 / 60);
        Top_UI_Manager::OnSettingClick.Invoke();  // the counters bar's settings button
        engine.Frame(1.0 / 60);
    }
    GameManager* flow = nullptr;
    AudioManager* audio = nullptr;
    WindowUISetting* window = nullptr;
};

TEST_F(SettingsWindow, TogglesOpenFromTheStoreAndStoreEachSwitchAsZeroOrOne) {
    engine::Prefs::SetInt("SfxEnabled", 0);
    Open(GameState::StageInProgress);
    ASSERT_TRUE(window->gameObject().activeSelf());
    EXPECT_TRUE(window->toggle_bgm->isOn());  // missing key reads as on
    EXPECT_FALSE(window->toggle_sfx->isOn());
    EXPECT_FALSE(engine::Prefs::HasKey("BgmEnabled"));  // opening stores nothing

    Click("Canvas/WindowSetting/Card/toggle_bgm_row/toggle_bgm");
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Prefs::GetInt("BgmEnabled", -1), 0);
    EXPECT_FALSE(audio->isBgmEnabled);
    // This switch started off, so its first click stores 1, while the music switch went from on to
    // 0.
    Click("Canvas/WindowSetting/Card/toggle_sfx_row/toggle_sfx");
    EXPECT_EQ(engine::Prefs::GetInt("SfxEnabled", -1), 1);
    EXPECT_TRUE(audio->isSfxEnabled);
    Click("Canvas/WindowSetting/Card/toggle_bgm_row/toggle_bgm");
    EXPECT_EQ(engine::Prefs::GetInt("BgmEnabled", -1), 1);
    EXPECT_TRUE(audio->isBgmEnabled);

    // Written through to the store's file: a later run reads the same switches.
    engine::Prefs::Reset();
    EXPECT_EQ(engine::Prefs::GetInt("BgmEnabled", -1), 1);
    EXPECT_EQ(engine::Prefs::GetInt("SfxEnabled", -1), 1);
}

TEST_F(SettingsWindow, ShowsTheExitButtonThatFitsTheState) {
    struct Case {
        GameState state;
        bool exitApp;
    };
    Open(GameState::InMainMenu);
    for (Case c : {Case{GameState::InMainMenu, true}, Case{GameState::StagePrepareUI, false},
                   Case{GameState::StageInProgress, false}, Case{GameState::StageClearUI, false}}) {
        // The manager's state was set to InMainMenu and is not changed here, so the three stage
        // cases pass only if the buttons follow the argument.
        window->SetActive(c.state, 0);
        EXPECT_EQ(window->btn_exitApp->gameObject().activeSelf(), c.exitApp) << static_cast<int>(c.state);
        EXPECT_EQ(window->btn_exitLevel->gameObject().activeSelf(), !c.exitApp) << static_cast<int>(c.state);
    }
}

TEST_F(SettingsWindow, OpensFromTheCountersBarWithExitLevelInAStageAndClosesWithItsButton) {
    Open(GameState::StageInProgress);
    EXPECT_TRUE(Shown("Canvas/WindowSetting/Card/btn_exitLevel"));
    EXPECT_FALSE(Shown("Canvas/WindowSetting/Card/btn_exitApp"));
    Click("Canvas/WindowSetting/Card/btn_closeWin");
    EXPECT_FALSE(Shown("Canvas/WindowSetting"));
    // Opening a second time shows that closing leaves the window still answering the event.
    Top_UI_Manager::OnSettingClick.Invoke();
    EXPECT_TRUE(Shown("Canvas/WindowSetting"));
}

TEST_F(SettingsWindow, OnTheHomeScreenOffersQuittingTheApp) {
    Open(GameState::InMainMenu);
    EXPECT_TRUE(Shown("Canvas/WindowSetting/Card/btn_exitApp"));
    EXPECT_FALSE(Shown("Canvas/WindowSetting/Card/btn_exitLevel"));
    Click("Canvas/WindowSetting/Card/btn_exitApp");
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace stage_ui_testing
