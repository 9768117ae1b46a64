/*
 * Lets the player switch music and effects, leave the stage or quit, and holds the game while a
 * stage's window is open. The counters bar's click event arrives in SetObjectActive, which shows
 * the window, picks the exit button and pauses; CloseWind undoes the pause. Each switch is written
 * to the preferences and then flipped in the audio manager, so the stored value and the manager
 * have to start out in agreement.
 */
#include "stage_ui/WindowUISetting.h"

#include "audio/AudioManager.h"
#include "audio/SoundEffectManager.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/io/Application.h"
#include "platform/io/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "stage_ui/Top_UI_Manager.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(WindowUISetting)

namespace {

void Click() {
    if (SoundEffectManager* sfx = SoundEffectManager::Instance.get()) sfx->OnClickSound();
}

/// Stores a switch and flushes the store at once: the choice outlives a run that never quits
/// cleanly (the store is otherwise only kept in memory).
void StoreSwitch(std::string_view key, bool on) {
    // Stored as 1 or 0, since OnEnable counts a switch as on only when it reads exactly 1.
    engine::Prefs::SetInt(key, on ? 1 : 0);
    engine::Prefs::Save();
}

void ShowButton(const engine::Ref<engine::Button>& button, bool show) {
    if (button) button->gameObject().SetActive(show);
}

}  // namespace

void WindowUISetting::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("toggle_bgm", toggle_bgm);
    r.Field("toggle_sfx", toggle_sfx);
    r.Field("btn_exitApp", btn_exitApp);
    r.Field("btn_exitLevel", btn_exitLevel);
    r.Field("btn_closeWin", btn_closeWin);
    r.Operation("SetObjectActive", &WindowUISetting::SetObjectActive);
    r.Operation("SetActive", &WindowUISetting::SetActive);
    r.Operation("ToggleBgm", &WindowUISetting::ToggleBgm);
    r.Operation("ToggleSfx", &WindowUISetting::ToggleSfx);
    r.Operation("ExitLevel", &WindowUISetting::ExitLevel);
    r.Operation("ExitApp", &WindowUISetting::ExitApp);
    r.Operation("CloseWind", &WindowUISetting::CloseWind);
}

void WindowUISetting::Awake() {
    // Subscribed from Awake to OnDestroy and not by visibility: the event is what opens the
    // window, so it has to be heard while the window is hidden.
    settingClick_ = Top_UI_Manager::OnSettingClick.Subscribe([this] { SetObjectActive(); });
}

void WindowUISetting::OnDestroy() { settingClick_.Release(); }

void WindowUISetting::OnEnable() {
    // Hiding and showing the window enables it again. Without this guard each toggle would gain
    // another listener, and two flips for one press would cancel out.
    if (bound_) return;
    bound_ = true;
    // The toggles take the stored switches before their handlers are bound, so opening the
    // window never flips a switch.
    if (toggle_bgm) {
        // With nothing stored yet the default of 1 shows the switch as on.
        toggle_bgm->SetIsOnWithoutNotify(engine::Prefs::GetInt(AudioManager::BGMPrefsKey, 1) == 1);
        bgm_ = toggle_bgm->onValueChanged.AddListener([this](bool on) { ToggleBgm(on); });
    }
    if (toggle_sfx) {
        toggle_sfx->SetIsOnWithoutNotify(engine::Prefs::GetInt(AudioManager::SFXPrefsKey, 1) == 1);
        sfx_ = toggle_sfx->onValueChanged.AddListener([this](bool on) { ToggleSfx(on); });
    }
    if (btn_closeWin) close_ = btn_closeWin->onClick.AddListener([this] { CloseWind(); });
    if (btn_exitApp) exitApp_ = btn_exitApp->onClick.AddListener([this] { ExitApp(); });
    if (btn_exitLevel) exitLevel_ = btn_exitLevel->onClick.AddListener([this] { ExitLevel(); });
}

void WindowUISetting::SetObjectActive() {
    gameObject().SetActive(true);
    // Without a GameManager the window behaves as on the home screen: it offers the quit button
    // and does not pause.
    const GameState state = GameManager::Instance ? GameManager::Instance->State : GameState::InMainMenu;
    SetActive(state, 0);
    if (state != GameState::InMainMenu) PauseGame(true);
}

void WindowUISetting::PauseGame(bool pause) {
    // A repeated pause would save the scale of 0 and leave the game frozen after closing. The
    // guard also makes CloseWind harmless on the home screen, where nothing was paused.
    if (pause == paused_) return;
    paused_ = pause;
    if (pause) {
        // The scale is saved because it need not be 1: opened during a quick-time event it is 0.1,
        // and going back to 1 would run that countdown ten times too fast.
        scaleBeforePause_ = engine::Time::timeScale;
        engine::Time::timeScale = 0;
    } else {
        engine::Time::timeScale = scaleBeforePause_;
    }
    if (SoundEffectManager* sfx = SoundEffectManager::Instance.get()) sfx->PauseStageChannels(pause);
}

void WindowUISetting::SetActive(GameState state, float /*delay*/) {
    ShowButton(btn_exitApp, state == GameState::InMainMenu);
    ShowButton(btn_exitLevel, state != GameState::InMainMenu);
}

void WindowUISetting::ToggleBgm(bool arg0) {
    StoreSwitch(AudioManager::BGMPrefsKey, arg0);
    Click();
    // ToggleBGM takes no value, so it must be called exactly once for each real change of the
    // switch.
    if (AudioManager* audio = AudioManager::Instance.get()) audio->ToggleBGM();
}

void WindowUISetting::ToggleSfx(bool arg0) {
    StoreSwitch(AudioManager::SFXPrefsKey, arg0);
    Click();
    if (AudioManager* audio = AudioManager::Instance.get()) audio->ToggleSFX();
}

void WindowUISetting::ExitLevel() {
    Click();
    if (GameManager::Instance) GameManager::Instance->HomeScene();
}

void WindowUISetting::ExitApp() {
    Click();
    engine::Application::Quit();
}

void WindowUISetting::CloseWind() {
    gameObject().SetActive(false);
    // Resumes before the click is asked for, so the effect channels are released first.
    PauseGame(false);
    Click();
}

}  // namespace tankrank
