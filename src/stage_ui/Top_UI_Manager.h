#pragma once
// The counters bar at the top of a stage (tanks left, shots left, badges, animal chances) and the
// in-stage settings button. Each holder's counter is the first Text on it or below it.
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
}

class Top_UI_Manager : public engine::Component {
    ENGINE_COMPONENT(Top_UI_Manager, engine::Component)
public:
    engine::Ref<engine::GameObject> _tankCountUi;
    engine::Ref<engine::GameObject> _shootCountUi;
    engine::Ref<engine::GameObject> _badgeCountUi;
    engine::Ref<engine::GameObject> _animalCountUi;
    engine::Ref<engine::Button> btn_setting;
    /// Raised by the settings button.
    static inline engine::Event<> OnSettingClick;

    /// The stage counters, each shown as a plain integer; absent holders are skipped.
    void SetTankCount(int tank, int shoot, int badge, int animal);
    void SetSettingActive();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Connection counters_;
    engine::Connection settingButton_;
    bool bound_ = false;
};
