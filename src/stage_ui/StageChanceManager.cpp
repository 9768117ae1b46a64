/*
 * Runs a timed offer between two game states. The state-change subscription made in Awake calls
 * OnSetActive, which hides the panel or starts SetDelay; once that sets starTimer, Update counts
 * value_time down and asks the game manager for StageFailUI when it drops below zero. A press on
 * btn_ads takes the other way out: it grants the shot and asks for StageInProgress.
 */
#include "stage_ui/StageChanceManager.h"

#include "audio/SoundEffectManager.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "stage/SimpleGame.h"
#include "stage_ui/PanelReveal.h"
#include "stage_ui/PanelText.h"

ENGINE_REGISTER_COMPONENT(StageChanceManager)

void StageChanceManager::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("value_time", value_time);
    r.Field("text_timer", text_timer);
    r.Field("btn_ads", btn_ads);
    r.Field("btn_diamond", btn_diamond);
    r.Field("starTimer", starTimer);
    r.Operation("OnSetActive", &StageChanceManager::OnSetActive);
    r.Operation("OnAdsClickAction", &StageChanceManager::OnAdsClickAction);
    r.Operation("SetInteraction", &StageChanceManager::SetInteraction);
}

void StageChanceManager::Awake() {
    // Kept until OnDestroy, since a hidden panel still has to hear the state that shows it.
    stateChange_ = GameManager::OnStateChange.Subscribe([this](GameState s, float d) { OnSetActive(s, d); });
}

void StageChanceManager::OnDestroy() { stateChange_.Release(); }

void StageChanceManager::OnSetActive(GameState state, float delay) {
    if (!PanelReveal::Enter(*this, state == GameState::StageChancesUI)) return;
    if (!shownOnce_) FirstShown();
    StartCoroutine(SetDelay(delay));
}

void StageChanceManager::FirstShown() {
    shownOnce_ = true;
    SimpleGame* game = SimpleGame::Instance.get();
    // Read on the first showing only, so a panel shown again goes on from the seconds that were
    // left.
    value_time = game ? static_cast<float>(game->CountDown()) : 0.f;
    if (text_timer) text_timer->text = PanelText::Seconds(value_time, 2);
    if (btn_ads) ads_ = btn_ads->onClick.AddListener([this] { OnAdsClickAction(); });
    starTimer = false;
}

engine::Routine StageChanceManager::SetDelay(float delay) {
    co_await engine::WaitForSeconds{delay};
    // The state or the scene may have changed during the wait; then neither the countdown nor the
    // growth may start.
    if (!PanelReveal::StillOwned(*this)) co_return;
    starTimer = true;
    PanelReveal::Grow(*this);
}

void StageChanceManager::Update() {
    if (!starTimer || PanelReveal::SceneBeingLeft()) return;
    if (value_time > 0) value_time -= engine::Time::deltaTime;
    if (value_time < 0 && GameManager::Instance) GameManager::Instance->UpdateGameState(GameState::StageFailUI, 0);
    if (text_timer) text_timer->text = PanelText::Seconds(value_time, 2);
}

void StageChanceManager::OnAdsClickAction() {
    if (adsUsed_) return;  // one more shot, not two, for two presses in one frame
    // Not cleared again: the offer works once in the life of this panel.
    adsUsed_ = true;
    if (SoundEffectManager* sfx = SoundEffectManager::Instance.get()) sfx->OnClickSound();
    // The shot is granted before the state change below, so play does not resume ahead of it.
    if (SimpleGame* game = SimpleGame::Instance.get()) {
        game->chanceUsed = true;
        game->IncreaseShootingCount(1);
    } else {
        engine::Log::Error("Second-chance panel: no stage controller to grant the shot to");
    }
    SetInteraction(false);
    if (GameManager::Instance) GameManager::Instance->UpdateGameState(GameState::StageInProgress, 0);
}

void StageChanceManager::SetInteraction(bool interactable) {
    if (btn_ads) btn_ads->interactable = interactable;
    if (btn_diamond) btn_diamond->interactable = interactable;
}
