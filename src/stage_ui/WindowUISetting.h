#pragma once
// The settings window: music and sound-effect switches (kept in the preference store and applied
// through the audio manager), a close button, and two exit buttons of which one shows: quit the
// app on the home screen, leave the stage for home everywhere else. In a stage the panels' manager
// creates it hidden and the counters bar's settings button opens it; the home screen opens the
// same template through SetObjectActive.
#include "flow/GameState.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

namespace tankrank {

class WindowUISetting : public engine::Component {
    ENGINE_COMPONENT(WindowUISetting, engine::Component)
public:
    engine::Ref<engine::Toggle> toggle_bgm;
    engine::Ref<engine::Toggle> toggle_sfx;
    engine::Ref<engine::Button> btn_exitApp;    ///< shown only in InMainMenu
    engine::Ref<engine::Button> btn_exitLevel;  ///< shown in every other state
    engine::Ref<engine::Button> btn_closeWin;

    /// Opens the window and shows the exit button that fits the current state. Outside the home
    /// screen the game pauses while it is open: game time stops (a quick-time ring, a countdown,
    /// an attack wait with it) and the stage's effect channels hold.
    void SetObjectActive();
    /// Shows btn_exitApp in InMainMenu and btn_exitLevel otherwise; `delay` is ignored.
    void SetActive(GameState state, float delay);
    /// Stores "BgmEnabled" (1 on, 0 off), clicks, and flips the audio manager's music switch.
    void ToggleBgm(bool arg0);
    /// Stores "SfxEnabled" (1 on, 0 off), clicks, and flips the audio manager's effects switch.
    void ToggleSfx(bool arg0);
    /// Click, then home (no clear or fail panel, no streak update).
    void ExitLevel();
    /// Click, then quit the app (the profile is saved on the way out).
    void ExitApp();
    /// Hides the window, resumes a paused game where it stood, then clicks.
    void CloseWind();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    /// Pauses (true) or resumes (false) the game; a stage left while paused is put back to
    /// neutral by its own teardown.
    void PauseGame(bool pause);

    engine::Connection settingClick_;
    engine::Connection bgm_, sfx_, close_, exitApp_, exitLevel_;
    bool bound_ = false;
    bool paused_ = false;
    float scaleBeforePause_ = 1;  ///< the time scale the window found when it paused the game
};

}  // namespace tankrank
