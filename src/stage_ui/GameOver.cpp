#include "stage_ui/GameOver.h"

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LoadReport.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(GameOver)

void GameOver::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("_nextStage", _nextStage);
    r.Field("_home", _home);
    r.Operation("ResetScene", &GameOver::ResetScene);
    r.Operation("BackToHome", &GameOver::BackToHome);
}

void GameOver::Validate(engine::ValidationContext& ctx) const {
    if (!_nextStage) ctx.Problem("_nextStage", "missing: the panel could never restart the scene");
}

void GameOver::OnEnable() {
    // The panel may be enabled repeatedly; binding once keeps a click from calling ResetScene
    // several times.
    if (bound_) return;
    bound_ = true;
    if (_nextStage) restart_ = _nextStage->onClick.AddListener([this] { ResetScene(); });
    else engine::Log::Error("GameOver on '{}' has no restart button", gameObject().Path());
}

void GameOver::ResetScene() {
    // A restart is a fresh stage: it opens on its prepare panel, as a stage entered from home or
    // the next-stage button does, and the result already recorded for this one is not recorded
    // again by the reloaded panels.
    if (engine::Engine* e = engine::Engine::TryCurrent(); e && e->sceneChangePending()) return;
    if (GameManager::Instance) GameManager::Instance->UpdateGameState(GameState::StagePrepareUI, 0);
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
}

void GameOver::BackToHome() {}

}  // namespace tankrank
