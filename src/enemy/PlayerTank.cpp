#include "enemy/PlayerTank.h"

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflector.h"
#include "platform/physics/Collider2D.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(PlayerTank)

void PlayerTank::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().layer != kEnemyShotLayer) return;
    // The stage is decided: a shot still in the air neither turns a clear into a loss nor fails
    // a lost stage a second time.
    if (GameManager::Instance) {
        const GameState s = GameManager::Instance->State;
        if (s == GameState::StageClearUI || s == GameState::StageFailUI) return;
        GameManager::Instance->UpdateGameState(GameState::StageFailUI, 2);
        GameManager::Instance->HandleStageClear(false);
    }
    engine::Transform* parent = transform().parent();
    engine::Transform* assembly = parent ? parent->parent() : nullptr;
    if (assembly) engine::Destroy(&assembly->gameObject());
}

}  // namespace tankrank
