/*
 * Builds the stage's menus once, on the first OnEnable. Create copies a template under the canvas,
 * and BringIntoLine then calls the copied panel's OnSetActive by hand, because the copy came too
 * late for the broadcast of the current state. The order of the calls in OnEnable is also the
 * drawing order. Validate reports the template faults that would otherwise show up as logged
 * errors while the menus are built.
 */
#include "stage_ui/UIMenuManager.h"

#include "flow/GameManager.h"
#include "home/WindowPlayerRankUp.h"
#include "platform/core/Engine.h"
#include "platform/core/LoadReport.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/ui/RectTransform.h"
#include "stage/LootBag.h"
#include "stage_ui/PanelText.h"
#include "stage_ui/StageChanceManager.h"
#include "stage_ui/StageClearManager.h"
#include "stage_ui/StageFailManager.h"
#include "stage_ui/StagePrepareManager.h"
#include "stage_ui/WindowUISetting.h"

ENGINE_REGISTER_COMPONENT(UIMenuManager)

namespace {

// Panel needs no common base, just an OnSetActive(GameState, float) and a StaticType. In
// StagePrepareUI, for example, the prepare panel is shown and the fail panel hidden. A null copy
// returns silently, as Create has logged the missing template.
template <class Panel>
void BringIntoLine(engine::GameObject* copy, const char* what) {
    if (!copy) return;
    Panel* panel = copy->GetComponent<Panel>();
    if (!panel) {
        engine::Log::Error("The {} '{}' has no {}", what, copy->name, Panel::StaticType().name);
        return;
    }
    // Without a GameManager the main menu state stands in, which keeps the prepare and fail panels
    // hidden.
    const GameState state = GameManager::Instance ? GameManager::Instance->State : GameState::InMainMenu;
    panel->OnSetActive(state, 0);
}

// Reports at most one problem for a field; the else also keeps an empty reference from being
// followed.
template <class T>
void Require(const engine::ValidationContext& ctx, const engine::Ref<engine::GameObject>& t, const char* field) {
    if (!t) ctx.Problem(field, "missing");
    else if (!t->GetComponent<T>()) ctx.Problem(field, std::string("the template carries no ") + T::StaticType().name);
}

}  // namespace

void UIMenuManager::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("_stagePreparePanel", _stagePreparePanel);
    r.Field("_stageChancePanel", _stageChancePanel);
    r.Field("_stageClearPanel", _stageClearPanel);
    r.Field("_stageFailPanel", _stageFailPanel);
    r.Field("_windowSetting", _windowSetting);
    r.Field("_windowRankUp", _windowRankUp);
    r.Field("_uiCanvas", _uiCanvas);
}

void UIMenuManager::Validate(engine::ValidationContext& ctx) const {
    Require<StagePrepareManager>(ctx, _stagePreparePanel, "_stagePreparePanel");
    Require<StageChanceManager>(ctx, _stageChancePanel, "_stageChancePanel");
    Require<StageClearManager>(ctx, _stageClearPanel, "_stageClearPanel");
    Require<StageFailManager>(ctx, _stageFailPanel, "_stageFailPanel");
    Require<WindowUISetting>(ctx, _windowSetting, "_windowSetting");
    // This template is optional, so it is reported only when it is set but lacks its component.
    if (_windowRankUp && !_windowRankUp->GetComponent<WindowPlayerRankUp>())
        ctx.Problem("_windowRankUp", "the template carries no WindowPlayerRankUp");
    if (!_uiCanvas) ctx.Problem("_uiCanvas", "missing");
    // StagePrepareManager looks up both its LootBag and its countdown text on its own object at
    // run time, so the template has to bring them along.
    if (_stagePreparePanel) {
        if (!_stagePreparePanel->GetComponent<LootBag>())
            ctx.Problem("_stagePreparePanel", "the prepare panel carries no LootBag for its advert reward");
        if (!PanelText::FindCountdown(*_stagePreparePanel, true))
            ctx.Problem("_stagePreparePanel", "no object named \"text_cd\" with a Text for the countdown");
    }
}

engine::GameObject* UIMenuManager::Create(const engine::Ref<engine::GameObject>& original, const char* what) {
    if (!original) {
        engine::Log::Error("UIMenuManager on '{}' has no {} to create", gameObject().Path(), what);
        return nullptr;
    }
    // Without a canvas the copies go under this object instead.
    engine::Transform* parent = _uiCanvas ? &_uiCanvas->transform() : &transform();
    engine::GameObject* copy = engine::Instantiate(*original, parent);
    if (copy) copy->name = original->name;
    return copy;
}

void UIMenuManager::OnEnable() {
    // Enabling the manager again must not create a second set of panels.
    if (created_) return;
    created_ = true;
    BringIntoLine<StagePrepareManager>(Create(_stagePreparePanel, "prepare panel"), "prepare panel");
    BringIntoLine<StageChanceManager>(Create(_stageChancePanel, "second-chance panel"), "second-chance panel");
    BringIntoLine<StageClearManager>(Create(_stageClearPanel, "clear panel"), "clear panel");
    BringIntoLine<StageFailManager>(Create(_stageFailPanel, "fail panel"), "fail panel");
    // This window skips BringIntoLine: it has no OnSetActive, and it reads the state itself when
    // OnSettingClick opens it.
    if (engine::GameObject* window = Create(_windowSetting, "settings window")) window->SetActive(false);
    // Tested here because Create would log an error for a template that may rightly be absent.
    if (_windowRankUp) Create(_windowRankUp, "rank-change window");
}
