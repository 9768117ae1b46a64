/*
 * Runs the attack cycle of a tank as coroutines around one state switch. A bullet contact leads
 * through Idle and a delay to Attacking, which starts FireRoutine; that fires the burst, clears
 * isAttacking and lets CheckHealth choose the next state. Health lives in Damagable on the same
 * object and is read again after waits, because a fatal hit can land during them.
 */
#include "enemy/TankObject.h"

#include "audio/SoundEffectManager.h"
#include "enemy/Damagable.h"
#include "enemy/Patrolling.h"
#include "enemy/TankAttack.h"
#include "flow/GameManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Reflector.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "stage/EnemyAdvanceSO.h"

#include <fmt/format.h>

#include <stdexcept>

namespace tankrank {

ENGINE_REGISTER_COMPONENT(TankObject)

namespace {
constexpr float kPatrolSpeedAfterAttack = 0.5f;

void StartFlash() { TankObject::WarningFlash.Invoke(true); }
void EndFlash() { TankObject::WarningFlash.Invoke(false); }
void StopWarningLoop() {
    if (SoundEffectManager::Instance) SoundEffectManager::Instance->StopLoopThirdSFX();
}
void LoopWarning(const std::shared_ptr<engine::AudioClip>& clip) {
    if (SoundEffectManager::Instance) SoundEffectManager::Instance->LoopThirdSFX(clip);
}

/// A tank whose health has run out: it is dying and must neither turn to attack nor fire.
bool HealthEmpty(const TankObject& tank) {
    if (tank.State == TankState::HealthEmpty || tank.State == TankState::Destroyed) return true;
    // The state alone is not enough: Damagable lowers the health before it reports HealthEmpty,
    // and the end of a burst sets Idle for a moment. Without a Damagable only the state counts.
    const auto* dmg = tank.GetComponent<Damagable>();
    return dmg && dmg->Health() <= 0;
}

bool StageOver() {
    if (!GameManager::Instance) return false;
    GameState s = GameManager::Instance->State;
    return s == GameState::StageClearUI || s == GameState::StageFailUI;
}
}  // namespace

void TankObject::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("enemyAdSO", enemyAdSO);
    r.Field("State", State);
    r.Field("isAttacking", isAttacking);
    r.Field("tankSprite", tankSprite);
    r.Field("redAlertSFX", redAlertSFX);
    r.Field("OnShoot", OnShoot);
    r.Operation("UpdateTankState", &TankObject::UpdateTankState);
    r.Operation("CheckHealth", &TankObject::CheckHealth);
}

void TankObject::SetData(std::shared_ptr<EnemyAdvanceSO> data) {
    enemyAdSO = std::move(data);
    // A null definition is stored but leaves the old pictures; FireRoutine then has an attack
    // delay of 0 and fires no shots.
    if (!enemyAdSO) return;
    // The template carries a two-entry list; a short one is grown rather than overrun.
    if (tankSprite.size() < 2) tankSprite.resize(2);
    tankSprite[0] = enemyAdSO->tank_patrol;
    tankSprite[1] = enemyAdSO->tank_attack;
}

void TankObject::UpdateTankState(TankState state) {
    State = state;
    auto* patrol = GetComponent<Patrolling>();
    auto* display = GetComponent<engine::SpriteRenderer>();
    auto showPicture = [&](size_t index) {
        if (display && index < tankSprite.size()) display->sprite = tankSprite[index];
    };
    switch (state) {
        case TankState::Idle:
            EndFlash();
            if (patrol) patrol->SetSpeed(0);
            break;
        case TankState::Patrolling:
            EndFlash();
            showPicture(0);
            if (patrol) patrol->SetSpeed(kPatrolSpeedAfterAttack);
            break;
        case TankState::Attacking:
            StartFlash();
            showPicture(1);
            // Entering Attacking again during a burst renews flash and picture but starts no
            // second burst.
            if (!isAttacking && gameObject().activeInHierarchy()) StartCoroutine(FireRoutine());
            break;
        case TankState::Destroyed:
            EndFlash();
            StopWarningLoop();
            break;
        case TankState::SlowDown:
        case TankState::Reloading:
        // HealthEmpty needs no action here: Damagable stops the patrol itself, and the stored
        // value is what ends a burst.
        case TankState::HealthEmpty: break;
        default:
            throw std::out_of_range(
                fmt::format("tank state out of range (parameter 'state', actual value {})", static_cast<int>(state)));
    }
}

void TankObject::CheckHealth() {
    auto* dmg = GetComponent<Damagable>();
    if (!dmg) return;
    UpdateTankState(dmg->Health() <= 0 ? TankState::Destroyed : TankState::Patrolling);
}

void TankObject::OnTriggerEnter2D(engine::Collider2D& other) {
    // Every player projectile provokes a new attack delay, also during an attack; a dying tank
    // keeps its HealthEmpty state (which ends any burst) instead of dropping back to Idle.
    if (other.gameObject().name.find("Bullet") == std::string::npos || HealthEmpty(*this)) return;
    // Each contact runs its own delay. Bullets at 0 and 0.4 s give Idle at both times and
    // Attacking at 1.0 and 1.4 s; the second finds the burst still running.
    StartCoroutine(StartAttackAfterDelay());
}

engine::Routine TankObject::StartAttackAfterDelay() {
    UpdateTankState(TankState::Idle);
    co_await engine::WaitForSeconds{1};
    // Killed during the delay (a quick-time hit lands within the second): no attack any more.
    if (HealthEmpty(*this)) co_return;
    UpdateTankState(TankState::Attacking);
}

engine::Routine TankObject::FireRoutine() {
    // Set before the first wait, so an Attacking request during the attack delay already sees a
    // burst.
    isAttacking = true;
    engine::Ref<TankAttack> attack = GetComponent<TankAttack>();
    StartCoroutine(RedAlertSound());
    co_await engine::WaitForSeconds{enemyAdSO ? enemyAdSO->attackDelay : 0.f};
    if (attack) {
        for (int i = 0;; ++i) {
            // Read anew each round, so a definition exchanged in mid-burst takes effect. With
            // delay 1, count 3 and interval 0.5, shots fall at 1, 1.5 and 2 s, the last interval
            // ends at 2.5 and the routine closes at 3.5.
            const int shots = enemyAdSO ? enemyAdSO->shootingCount : 0;
            // A dead tank never fires: also once its state has moved on to Destroyed.
            if (!(i < shots) || StageOver() || HealthEmpty(*this)) break;
            if (attack) attack->Shoot();
            OnShoot.Invoke();
            co_await engine::WaitForSeconds{enemyAdSO ? enemyAdSO->attackInterval : 0.f};
        }
    }
    co_await engine::WaitForSeconds{1};
    isAttacking = false;
    // Idle ends the flash and halts the tank; CheckHealth then moves it on without a further wait.
    // A tank without a Damagable stays Idle.
    UpdateTankState(TankState::Idle);
    StopWarningLoop();
    CheckHealth();
}

engine::Routine TankObject::RedAlertSound() {
    // The loop is not ended by this routine; FireRoutine or the Destroyed state stops it.
    LoopWarning(redAlertSFX);
    co_await engine::WaitForSeconds{0.1f};
}

}  // namespace tankrank
