#include "enemy/PlayerTank.h"

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflector.h"
#include "platform/physics/Collider2D.h"

ENGINE_REGISTER_COMPONENT(PlayerTank)

void PlayerTank::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().layer != kEnemyShotLayer) return;
    // A shot still in flight when the stage has been decided changes nothing: a won stage stays
    // won, and a lost one is not lost (and recorded) twice.
    if (GameManager::Instance && (GameManager::Instance->State == GameState::StageClearUI ||
                                  GameManager::Instance->State == GameState::StageFailUI))
        return;
    if (GameManager::Instance) {
        GameManager::Instance->UpdateGameState(GameState::StageFailUI, 2);
        GameManager::Instance->HandleStageClear(false);
    }
    engine::Transform* parent = transform().parent();
    engine::Transform* assembly = parent ? parent->parent() : nullptr;
    if (assembly) engine::Destroy(&assembly->gameObject());
}
