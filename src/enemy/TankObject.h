#pragma once
// State machine of a counter-attacking enemy tank. A contact with anything whose name contains
// "Bullet" stops the tank and, one second later, turns it to Attacking: attack picture, warning
// flash, warning loop and one burst of return fire timed by its definition. After the burst it
// patrols again at 0.5, or is declared Destroyed if its health ran out meanwhile.
#include "enemy/TankState.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/HandlerList.h"

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class Sprite;
}  // namespace engine

namespace tankrank {

class EnemyAdvanceSO;

class TankObject : public engine::Component {
    ENGINE_COMPONENT(TankObject, engine::Component)
public:
    /// Raised true when a tank starts an attack and false when it ends: the stage interface's
    /// red-alert flash listens.
    static inline engine::Event<bool> WarningFlash;

    std::shared_ptr<EnemyAdvanceSO> enemyAdSO;  ///< the tank's definition, given by SetData
    TankState State = TankState::Idle;
    bool isAttacking = false;  ///< a burst is running; at most one per tank
    /// Entry 0: patrol picture; entry 1: attack picture.
    std::vector<std::shared_ptr<engine::Sprite>> tankSprite;
    std::shared_ptr<engine::AudioClip> redAlertSFX;  ///< warning loop during an attack
    engine::HandlerList<> OnShoot;                   ///< after each shot

    /// Hands a definition over: its two pictures go into tankSprite.
    void SetData(std::shared_ptr<EnemyAdvanceSO> data);
    /// The one entry to change state: stores it, then acts by it. A value outside the enumeration
    /// is stored and refused with std::out_of_range naming "state".
    void UpdateTankState(TankState state);
    /// Destroyed when the health on the same object is 0 or less, else Patrolling.
    void CheckHealth();

    engine::Routine StartAttackAfterDelay();
    engine::Routine FireRoutine();
    engine::Routine RedAlertSound();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
