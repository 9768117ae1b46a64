#pragma once
// Return fire of a counter-attacking tank: keeps the gun on the player's tank every frame (also
// while patrolling) and fires one shot at the barrel when the tank's burst asks for it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace tankrank {

class TankObject;
class TankAim;

class TankAttack : public engine::Component {
    ENGINE_COMPONENT(TankAttack, engine::Component)
public:
    engine::Ref<TankObject> tankObj;                 ///< on the same object, found at start
    engine::Ref<engine::GameObject> go_tankBullet;   ///< template of the shot (physics layer 11)
    engine::Ref<engine::GameObject> target;          ///< the active object tagged "Player", found once
    engine::Ref<TankAim> turret;                     ///< turns the gun
    engine::Ref<engine::GameObject> barrel;          ///< where and in which direction shots leave
    engine::Ref<engine::GameObject> go_bulletTrail;  ///< template of the trail under each shot

    /// One shot at the barrel, turned like the barrel, with a trail as its child.
    void Shoot();

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
