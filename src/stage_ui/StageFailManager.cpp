#include "stage_ui/StageFailManager.h"

#include "audio/SoundEffectManager.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/ui/Button.h"
#include "stage/SimpleGame.h"
#include "stage_ui/PanelReveal.h"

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
    const bool own = state == GameState::StageFailUI;
    gameObject().SetActive(own);
    PanelReveal::Collapse(*this);
    if (!own) return;
    if (!bound_) {
        bound_ = true;
        if (_nextStage) next_ = _nextStage->onClick.AddListener([this] { GetNextLevel(); });
        if (_mainMenu) mainMenu_ = _mainMenu->onClick.AddListener([this] { BackToMainMenu(); });
    }
    StartCoroutine(SetDelay(delay));
}

engine::Routine StageFailManager::SetDelay(float delay) {
    co_await engine::WaitForSeconds{delay};
    if (!PanelReveal::StillOwned(*this)) co_return;
    if (SimpleGame* game = SimpleGame::Instance.get()) game->CheckStreak(0, 1);
    PanelReveal::Grow(*this);
    if (SoundEffectManager* sfx = SoundEffectManager::Instance.get()) sfx->OnFailSound();
}

void StageFailManager::GetNextLevel() {
    if (leaving_) return;
    leaving_ = true;
    if (SoundEffectManager* sfx = SoundEffectManager::Instance.get()) sfx->OnClickSound();
    if (GameManager::Instance) GameManager::Instance->NextStage();
}

void StageFailManager::BackToMainMenu() {
    if (leaving_) return;
    leaving_ = true;
    if (SoundEffectManager* sfx = SoundEffectManager::Instance.get()) sfx->OnClickSound();
    if (GameManager::Instance) GameManager::Instance->HomeScene();
}
