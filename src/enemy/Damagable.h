#pragma once
// Health of everything that can be shot in a stage (enemy tanks, animals, barrels). Every change
// of health, every hit and the emptying of the health are told to designer-bound handler lists.
// The hit that empties the health switches the collider off, stops the patrol and the tank state
// machine, and starts Dead, which declares the object dead two seconds of game time later.
// The component never removes its object: handlers bound to OnDead / OnHealthEmpty do that.
#include "platform/core/Component.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Ref.h"

namespace tankrank {

class TankObject;

class Damagable : public engine::Component {
    ENGINE_COMPONENT(Damagable, engine::Component)
public:
    int MaxHealth = 0;                ///< the full health; takes the current health when the component starts
    int health = 0;                   ///< not clamped: may fall below 0, or rise beyond MaxHealth
    int damageValue = 0;              ///< damage of the last hit
    engine::Ref<TankObject> tankObj;  ///< the tank state machine on the same object, found at start

    engine::HandlerList<> OnDead;               ///< two seconds after the health emptied
    engine::HandlerList<> OnHealthEmpty;        ///< at the hit that empties the health
    engine::HandlerList<float> OnHealthChange;  ///< every change of Health: health / MaxHealth
    engine::HandlerList<> OnHit;                ///< a hit that leaves health above 0

    [[nodiscard]] int Health() const { return health; }
    /// Stores the value and raises OnHealthChange with value / MaxHealth (0 while MaxHealth is 0).
    void SetHealth(int value);
    [[nodiscard]] int DamageValue() const { return damageValue; }
    void SetDamageValue(int value) { damageValue = value; }

    /// One hit. Zero and negative damage go through the same steps; a hit on an object that is
    /// already empty runs the death sequence again.
    void Hit(int damageppoint);
    /// The death delay: 2 s of game time, then OnDead and the tank's Destroyed state. Ends unrun
    /// when the object is deactivated or destroyed first.
    engine::Routine Dead();
    /// One small shake of the main camera (the quick-time shot uses it after its hit).
    void CameraShake();

    void Start() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
