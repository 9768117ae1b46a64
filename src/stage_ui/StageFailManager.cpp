/*
 * Runs the fail panel: a change of game state reaches OnSetActive, which binds the buttons and
 * starts SetDelay. After the wait that routine records the loss, grows the panel and plays the
 * fail sound. Both buttons leave through the shared exits_.
 */
#include "stage_ui/StageFailManager.h"

#include "audio/SoundEffectManager.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/ui/Button.h"
#include "stage/SimpleGame.h"
#include "stage_ui/PanelReveal.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(StageFailManager)

void StageFailManager::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("_nextStage", _nextStage);
    r.Field("_mainMenu", _mainMenu);
    r.Operation("OnSetActive", &StageFailManager::OnSetActive);
    r.Operation("GetNextLevel", &StageFailManager::GetNextLevel);
    r.Operation("BackToMainMenu", &StageFailManager::BackToMainMenu);
}

void StageFailManager::Awake() {
    stateChange_ = GameManager::OnStateChange.Subscribe([this](GameState s, float d) { OnSetActive(s, d); });
}

void StageFailManager::OnDestroy() { stateChange_.Release(); }

void StageFailManager::OnSetActive(GameState state, float delay) {
    // Called for other states as well, because Enter also hides the panel when the state is not
    // its own.
    if (!PanelReveal::Enter(*this, state == GameState::StageFailUI)) return;
    exits_.Bind(
        _nextStage, _mainMenu, [this] { GetNextLevel(); }, [this] { BackToMainMenu(); });
    StartCoroutine(SetDelay(delay));
}

engine::Routine StageFailManager::SetDelay(float delay) {
    co_await engine::WaitForSeconds{delay};
    // Must come before the streak call: a panel hidden or left during the wait would otherwise
    // still record a loss.
    if (!PanelReveal::StillOwned(*this)) co_return;
    // The arguments mirror the clear panel's 1, 0 for a win.
    if (SimpleGame* game = SimpleGame::Instance.get()) game->CheckStreak(0, 1);
    PanelReveal::Grow(*this);
    if (SoundEffectManager* sfx = SoundEffectManager::Instance.get()) sfx->OnFailSound();
}

void StageFailManager::GetNextLevel() { exits_.NextStage(); }

void StageFailManager::BackToMainMenu() { exits_.Home(); }

}  // namespace tankrank
