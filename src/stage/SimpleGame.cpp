/*
 * Runs one stage: spawns the tanks from two entry lists, counts tanks, shots, badges and animals,
 * and decides between a clear, a fail and a second chance. Start sets the counts and spawns the
 * tanks; afterwards other objects report changes, which are broadcast through Top_UI and, except
 * for added shots, followed by CheckGame. CheckGame requests the next state from GameManager and
 * pays the collected badges to the player. CheckStreak works apart from this, on its own two
 * tallies, and moves the player's rank.
 */
#include "stage/SimpleGame.h"

#include "audio/BackgroundMusicManager.h"
#include "enemy/Damagable.h"
#include "enemy/Patrolling.h"
#include "enemy/TankBadgeDrop.h"
#include "enemy/TankObject.h"
#include "flow/GameManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/render/SpriteRenderer.h"
#include "profile/Game.h"
#include "stage/EnemyAdvanceSO.h"
#include "stage/EnemyScriptableObject.h"
#include "stage/StageTeardown.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(SimpleGame)

void SimpleGame::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("_enemyComp", _enemyComp);
    r.Field("_enemyCounterComp", _enemyCounterComp);
    r.Field("_tankPrefab", _tankPrefab);
    r.Field("_tankCounterPrefab", _tankCounterPrefab);
    r.Field("_stageName", _stageName);
    r.Field("_audioClip", _audioClip);
    r.Field("countDown", countDown);
    r.Field("tankCount", tankCount);
    r.Field("shootingCount", shootingCount);
    r.Field("badgeCount", badgeCount);
    r.Field("animalCount", animalCount);
    r.Field("InitAnimalCount", InitAnimalCount);
    r.Field("chanceUsed", chanceUsed);
    r.Operation("UpdateTankCount", &SimpleGame::UpdateTankCount);
    r.Operation("UpdateShootingCount", &SimpleGame::UpdateShootingCount);
    r.Operation("UpdateAnimalChanceCount", &SimpleGame::UpdateAnimalChanceCount);
    r.Operation("UpdateBadgeCount", &SimpleGame::UpdateBadgeCount);
    r.Operation("IncreaseShootingCount", &SimpleGame::IncreaseShootingCount);
    r.Operation("SpawnCurrentLevel", &SimpleGame::SpawnCurrentLevel);
    r.Operation("SpawnCounterTank", &SimpleGame::SpawnCounterTank);
    r.Operation("UpdateCount", &SimpleGame::UpdateCount);
    r.Operation("CheckGame", &SimpleGame::CheckGame);
    r.Operation("SetBool", &SimpleGame::SetBool);
    r.Operation("FinalBadge", &SimpleGame::FinalBadge);
    r.Operation("CheckStreak", &SimpleGame::CheckStreak);
}

// Null when there is no game world or it has no player, so callers test the result before using
// it.
Models::Player* SimpleGame::Player() {
    GameWorld* world = Game::World();
    return world ? world->Player() : nullptr;
}

void SimpleGame::Awake() { Instance = this; }

void SimpleGame::OnDestroy() { StageTeardown::Run(); }

void SimpleGame::Start() {
    // The stage start: counts and first broadcast before anything can change them.
    tankCount = static_cast<int>(_enemyComp.size() + _enemyCounterComp.size());
    Top_UI.Invoke(tankCount, shootingCount, badgeCount, animalCount);
    // Kept as the reference for StarThree, which holds only while animalCount still equals this
    // value.
    InitAnimalCount = animalCount;
    // The new tanks are dressed before any of them starts.
    SpawnCurrentLevel();
    SpawnCounterTank();
    chanceUsed = false;
    if (BackgroundMusicManager::Instance) BackgroundMusicManager::Instance->SetBgm(_audioClip);
}

void SimpleGame::SpawnCurrentLevel() {
    if (!_tankPrefab) return;
    for (const EnemyComp& entry : _enemyComp) {
        engine::GameObject* tank = engine::Instantiate(*_tankPrefab);
        if (!tank) continue;
        // Recorded before the definition is looked at, so a tank that keeps the template's values
        // is also seen by OnlyDyingTanksLeft.
        if (auto* health = tank->GetComponentInChildren<Damagable>()) spawnedTanks_.emplace_back(health);
        tank->transform.SetPosition(engine::Vector3(entry.position.x, entry.position.y, 0));
        const EnemyScriptableObject* def = entry._enemySO.get();
        if (!def) continue;  // an entry without a definition keeps the template's values
        if (auto* display = tank->GetComponentInChildren<engine::SpriteRenderer>()) display->sprite = def->enemySprite;
        if (auto* patrol = tank->GetComponentInChildren<Patrolling>()) patrol->speed = def->enemySpeed;
        if (auto* health = tank->GetComponentInChildren<Damagable>()) health->SetHealth(def->maxHealth);
        if (auto* badges = tank->GetComponentInChildren<TankBadgeDrop>()) badges->_enemySO = entry._enemySO;
    }
}

// Same steps as SpawnCurrentLevel with the counter-attacking template, plus handing the definition
// to the tank's TankObject.
void SimpleGame::SpawnCounterTank() {
    if (!_tankCounterPrefab) return;
    for (const EnemyAdvanceComp& entry : _enemyCounterComp) {
        engine::GameObject* tank = engine::Instantiate(*_tankCounterPrefab);
        if (!tank) continue;
        if (auto* health = tank->GetComponentInChildren<Damagable>()) spawnedTanks_.emplace_back(health);
        tank->transform.SetPosition(engine::Vector3(entry.position.x, entry.position.y, 0));
        const EnemyAdvanceSO* def = entry._enemyAdSO.get();
        if (!def) continue;
        if (auto* display = tank->GetComponentInChildren<engine::SpriteRenderer>()) display->sprite = def->tank_patrol;
        if (auto* patrol = tank->GetComponentInChildren<Patrolling>()) patrol->speed = def->tank_speed;
        if (auto* health = tank->GetComponentInChildren<Damagable>()) health->SetHealth(def->tank_maxHealth);
        if (auto* badges = tank->GetComponentInChildren<TankBadgeDrop>()) badges->_enemyAdvanceSO = entry._enemyAdSO;
        if (auto* machine = tank->GetComponentInChildren<TankObject>()) machine->SetData(entry._enemyAdSO);
    }
}

// ---- counters ----

void SimpleGame::UpdateTankCount() {
    --tankCount;
    UpdateCount();
    CheckGame();
}

void SimpleGame::UpdateShootingCount() {
    // Stops at 0, so a further report leaves the count where CheckGame's test for exactly 0 still
    // matches.
    if (shootingCount > 0) --shootingCount;
    UpdateCount();
    CheckGame();
}

void SimpleGame::UpdateAnimalChanceCount() {
    --animalCount;
    UpdateCount();
    CheckGame();
}

// A negative amount takes badges away, as a hit animal's penalty does. The sum stays with the
// stage until CheckGame pays it out through FinalBadge.
void SimpleGame::UpdateBadgeCount(int amount) {
    badgeCount += amount;
    UpdateCount();
    CheckGame();
}

// Broadcasts without running CheckGame, so the stars and the outcome are not reconsidered until
// the next report that does.
void SimpleGame::IncreaseShootingCount(int count) {
    shootingCount += count;
    UpdateCount();
}

void SimpleGame::UpdateCount() { Top_UI.Invoke(tankCount, shootingCount, badgeCount, animalCount); }

void SimpleGame::SetBool() { chanceUsed = true; }

void SimpleGame::FinalBadge(int value) {
    if (Models::Player* p = Player()) p->AddBadge(value);
    else engine::Log::Warning("No player to grant {} badges to", value);
}

// ---- outcome ----

GameState SimpleGame::CurrentState() {
    // Without a manager this matches neither end state, so CheckGame's guards let the outcome
    // through and RequestState logs the error.
    return GameManager::Instance ? GameManager::Instance->State : GameState::InMainMenu;
}

void SimpleGame::RequestState(GameState state, float delay) {
    if (GameManager::Instance) GameManager::Instance->UpdateGameState(state, delay);
    else engine::Log::Error("No GameManager to enter state {}", static_cast<int>(state));
}

void SimpleGame::HideJoystick() {
    if (GameManager::Instance) GameManager::Instance->HandleStageClear(false);
}

// The order of the branches ranks the outcomes: no tanks left wins over no shots left, which wins
// over no animals left. If the last tank falls with the count of shots at 0, the stage is still
// cleared.
void SimpleGame::CheckGame() {
    if (tankCount <= 0) {
        // Once the clear state is current, later checks skip this block and pay nothing more.
        if (CurrentState() != GameState::StageClearUI) {
            HideJoystick();
            engine::Log::Info("Stage Complete");
            RequestState(GameState::StageClearUI, 4);
            FinalBadge(badgeCount);
            engine::Log::Info("最终勋章数目：{}", badgeCount);
            // Takes off the shot that destroyed the last tank: the turret counts a shot only when
            // its reload ends, so that shot was never charged.
            --shootingCount;
            UpdateCount();
            // Unused shots are paid as extra badges, one each. With 5 collected and 3 shots on the
            // counter, the player gets 5, the counter drops to 2, and 2 more follow.
            FinalBadge(shootingCount);
            engine::Log::Info("剩余可乐： {}", shootingCount);
        }
    } else if (shootingCount == 0) {
        // The last shot has emptied the health of every tank still counted: their deaths end the
        // stage in a clear two seconds from now, so neither a second chance nor a fail is offered
        // in between.
        if (CurrentState() != GameState::StageFailUI && !OnlyDyingTanksLeft()) {
            // The second chance has been used, so the stage fails, yet the badges collected so far
            // are still paid.
            if (chanceUsed) {
                HideJoystick();
                FinalBadge(badgeCount);
                RequestState(GameState::StageFailUI, 4);
                engine::Log::Info("Game Over!");
            } else {
                // Nothing is paid and the joystick stays, since the stage may go on. After SetBool
                // has marked the chance as used, running out again takes the branch above.
                RequestState(GameState::StageChancesUI, 0);
            }
        }
    } else if (animalCount == 0) {
        if (CurrentState() != GameState::StageFailUI) {
            HideJoystick();
            engine::Log::Info("{}", badgeCount);
            FinalBadge(badgeCount);
            engine::Log::Info("不要滥杀动物！");
            RequestState(GameState::StageFailUI, 4);
        }
    }
    StarOne.Invoke(tankCount == 0);
    // Raised on every check, also in mid-stage, with the values of that moment. After a clear it
    // sees the corrected count: 1 shot on the counter has become 0 and gives no star.
    StarTwo.Invoke(shootingCount > 0);
    StarThree.Invoke(animalCount == InitAnimalCount);
}

// True only if at least one spawned tank remains and all those remaining have no health. Healths 0
// and 0 give true, 0 and 40 false; with no remaining tank found, the result is false.
bool SimpleGame::OnlyDyingTanksLeft() const {
    if (tankCount <= 0) return false;
    int dying = 0;
    for (const engine::Ref<Damagable>& tank : spawnedTanks_) {
        // Tanks already gone or about to be removed say nothing about who still stands.
        if (!tank || tank->gameObject().destroyPending()) continue;
        if (tank->Health() > 0) return false;  // one still stands
        ++dying;
    }
    return dying > 0;
}

// ---- streaks ----

void SimpleGame::CheckStreak(int win, int lose) {
    winStreak += win;
    loseStreak += lose;
    engine::Log::Info("{}, {}", winStreak, loseStreak);
    Models::Player* p = Player();
    auto step = [p](int s) {
        if (p) p->SetRank(s);
        else engine::Log::Warning("No player whose rank to move");
    };
    // A first win only waits in winStreak; the second settles it, and both tallies start again
    // from 0.
    if (winStreak == 2 && loseStreak == 0) {
        step(+1);
        if (p) engine::Log::Info("{}", Models::ToString(p->Rank));
        winStreak = 0;
        loseStreak = 0;
        return;
    }
    // A win followed by a loss arrives here as 1 and 1: the rank drops a step and the waiting win
    // is lost too.
    if (winStreak >= 1) {
        if (loseStreak >= 1) {
            step(-1);
            winStreak = 0;
            loseStreak = 0;
        }
    } else if (loseStreak == 1) {
        // A loss with no win waiting costs its step at once, so losses do not pile up from one
        // call to the next.
        step(-1);
        loseStreak = 0;
    }
}

}  // namespace tankrank
