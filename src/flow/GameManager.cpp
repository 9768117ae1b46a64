/*
 * Drives the flow between the home screen and the stages: a request stores a state, broadcasts it
 * and, where needed, asks for a scene. Awake claims the single Instance before Start broadcasts
 * the starting state, so handlers subscribed by then receive it. For a stage, the player's rank
 * goes to SceneAssetsManager, which picks the scene and requests it.
 */
#include "flow/GameManager.h"

#include "flow/SceneAssetsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Application.h"
#include "profile/Game.h"

#include <stdexcept>

namespace tankrank {

ENGINE_REGISTER_COMPONENT(GameManager)

void GameManager::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("State", State);
    r.Operation("UpdateGameState", &GameManager::UpdateGameState);
    r.Operation("HandleStageClear", &GameManager::HandleStageClear);
    r.Operation("NextStage", &GameManager::NextStage);
    r.Operation("HomeScene", &GameManager::HomeScene);
    r.Operation("ExitApplication", &GameManager::ExitApplication);
}

void GameManager::Awake() {
    // A second copy removes its whole object and leaves Instance with the first, so state and
    // subscribers keep one owner.
    if (Instance && Instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void GameManager::Start() {
    // A copy refused in Awake must not broadcast its own scene-given State over the current one.
    if (Instance.get() != this) return;
    UpdateGameState(State, 0);
}

void GameManager::UpdateGameState(GameState gameState, float delay) {
    State = gameState;
    if (!IsDefined(gameState))
        throw std::out_of_range(fmt::format("game state out of range (parameter 'gameState', actual value {})",
                                            static_cast<int>(gameState)));
    OnStateChange.Invoke(gameState, delay);
}

void GameManager::HandleStageClear(bool active) { JoystickShown.Invoke(active); }

void GameManager::NextStage() {
    // A stage already chosen in this frame stays chosen: a second press neither broadcasts again
    // nor draws a second scene.
    if (engine::Engine* e = engine::Engine::TryCurrent(); e && e->sceneChangePending()) {
        engine::Log::Info("Next stage already on its way");
        return;
    }
    UpdateGameState(GameState::StagePrepareUI, 0);
    GameWorld* world = Game::World();
    Models::Player* player = world ? world->Player() : nullptr;
    if (!SceneAssetsManager::Instance || !player) {
        // The message names one cause: with both missing, it is the player.
        engine::Log::Error("No next stage: {} is missing", player ? "the stage choice" : "the player");
        return;
    }
    SceneAssetsManager::Instance->LoadScene(player->Rank);
}

void GameManager::HomeScene() {
    engine::SceneManager::LoadScene("home");
    UpdateGameState(GameState::InMainMenu, 0);
}

void GameManager::ExitApplication() { engine::Application::Quit(); }

void GameManager::OnApplicationQuit() {
    // Only the registered service saves, so a leftover copy adds no second write at quit.
    if (Instance.get() != this) return;
    Game::Save();
}

}  // namespace tankrank
