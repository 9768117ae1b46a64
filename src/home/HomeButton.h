#pragma once
// The home screen's two main buttons: start leads into the next stage (the prepare state, then a
// stage scene chosen by the player's rank); settings opens the settings window (through its
// SetObjectActive when it is the settings window, else by showing the object).
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
}

class HomeButton : public engine::Component {
    ENGINE_COMPONENT(HomeButton, engine::Component)
public:
    engine::Ref<engine::Button> btn_start;    ///< may be absent
    engine::Ref<engine::Button> btn_setting;  ///< may be absent
    /// The settings window object that the settings button opens (may be absent).
    engine::Ref<engine::GameObject> window_setting;

    /// Click sound, then the next stage.
    void StartGame();
    /// Click sound, then the settings window.
    void OpenSetting();

    void OnEnable() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Connection start_, setting_;
    bool bound_ = false;
};
