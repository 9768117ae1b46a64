/*
 * Connects the two home buttons to their handlers and forwards the presses. Start plays the click
 * sound and asks GameManager for the next stage; settings plays the same sound and opens the
 * window. The buttons, the sound manager and the window are each tested before use, so a scene may
 * leave them out.
 */
#include "home/HomeButton.h"

#include "audio/SoundEffectManager.h"
#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/ui/Button.h"
#include "stage_ui/WindowUISetting.h"

ENGINE_REGISTER_COMPONENT(HomeButton)

void HomeButton::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("btn_start", btn_start);
    r.Field("btn_setting", btn_setting);
    r.Field("window_setting", window_setting);
    r.Operation("StartGame", &HomeButton::StartGame);
    r.Operation("OpenSetting", &HomeButton::OpenSetting);
}

void HomeButton::OnEnable() {
    // Enabling the object again binds nothing: the listeners of the first time stay the only ones,
    // and a button assigned later gets none.
    if (bound_) return;
    bound_ = true;
    if (btn_start) start_ = btn_start->onClick.AddListener([this] { StartGame(); });
    if (btn_setting) setting_ = btn_setting->onClick.AddListener([this] { OpenSetting(); });
}

void HomeButton::StartGame() {
    if (SoundEffectManager* sfx = SoundEffectManager::Instance.get()) sfx->OnClickSound();
    if (!GameManager::Instance) {
        engine::Log::Warning("No game manager: the start button cannot open a stage");
        return;
    }
    GameManager::Instance->NextStage();
}

void HomeButton::OpenSetting() {
    if (SoundEffectManager* sfx = SoundEffectManager::Instance.get()) sfx->OnClickSound();
    if (!window_setting) return;
    // The settings window shows the exit button that fits the state (quit the app, here).
    if (auto* settings = window_setting->GetComponent<WindowUISetting>()) settings->SetObjectActive();
    else window_setting->SetActive(true);
}
