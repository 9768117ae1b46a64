/*
 * Passes the stage's counters to the bar and the settings button's click to whoever listens.
 * Numbers come in through the SimpleGame::Top_UI event and end in the Text found under each
 * holder; clicks go out through the static OnSettingClick, so the bar needs no reference to the
 * settings window.
 */
#include "stage_ui/Top_UI_Manager.h"

#include "audio/SoundEffectManager.h"
#include "platform/core/Reflector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "stage/SimpleGame.h"

#include <string>

#include <algorithm>

namespace tankrank {

ENGINE_REGISTER_COMPONENT(Top_UI_Manager)

namespace {
// The Text is looked up anew on every call, so a holder's children may be replaced between
// updates.
void Show(const engine::Ref<engine::GameObject>& holder, int value) {
    if (!holder) return;
    if (auto* text = holder->GetComponentInChildren<engine::Text>(true)) text->text = std::to_string(value);
}
}  // namespace

void Top_UI_Manager::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("_tankCountUi", _tankCountUi);
    r.Field("_shootCountUi", _shootCountUi);
    r.Field("_badgeCountUi", _badgeCountUi);
    r.Field("_animalCountUi", _animalCountUi);
    r.Field("btn_setting", btn_setting);
    r.Operation("SetTankCount", &Top_UI_Manager::SetTankCount);
    r.Operation("SetSettingActive", &Top_UI_Manager::SetSettingActive);
}

void Top_UI_Manager::Awake() {
    counters_ = SimpleGame::Top_UI.Subscribe(
        [this](int tank, int shoot, int badge, int animal) { SetTankCount(tank, shoot, badge, animal); });
}

void Top_UI_Manager::OnEnable() {
    // The binding outlives hiding and is made once. A second listener after a re-enable would
    // raise OnSettingClick twice for one press.
    if (bound_) return;
    bound_ = true;
    if (btn_setting) settingButton_ = btn_setting->onClick.AddListener([this] { SetSettingActive(); });
}

void Top_UI_Manager::OnDestroy() {
    // Top_UI is static and its handler captures this, so it must not outlast the bar.
    counters_.Release();
    settingButton_.Release();
}

void Top_UI_Manager::SetSettingActive() {
    if (!OnSettingClick.Empty()) OnSettingClick.Invoke();
    if (SoundEffectManager* sfx = SoundEffectManager::Instance.get()) sfx->OnClickSound();
}

void Top_UI_Manager::SetTankCount(int tank, int shoot, int badge, int animal) {
    Show(_tankCountUi, tank);
    // A clear on the very last shot takes the allowance to -1 (the shot charged at its reload and
    // again at the clear): no shots are left, which is what the player is shown.
    Show(_shootCountUi, std::max(shoot, 0));
    Show(_badgeCountUi, badge);
    Show(_animalCountUi, animal);
}

}  // namespace tankrank
