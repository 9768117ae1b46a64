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

class WindowUISetting : public engine::Component {
    ENGINE_COMPONENT(WindowUISetting, engine::Component)
public:
    engine::Ref<engine::Toggle> toggle_bgm;
    engine::Ref<engine::Toggle> toggle_sfx;
    engine::Ref<engine::Button> btn_exitApp;    ///< shown only in InMainMenu
    engine::Ref<engine::Button> btn_exitLevel;  ///< shown in every other state
    engine::Ref<engine::Button> btn_closeWin;

    /// Opens the window and shows the exit button that fits the current state.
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
    /// Hides the window, then clicks.
    void CloseWind();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Connection settingClick_;
    engine::Connection bgm_, sfx_, close_, exitApp_, exitLevel_;
    bool bound_ = false;
};
