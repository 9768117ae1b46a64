#pragma once
// The player tank: fans aim and fire requests out to the turret head and every turret, and
// shows the aim line while aiming. Unset parts are looked up among the tank's children at start.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

#include <vector>

namespace tankrank {

class AimTurret;
class Turret;
class Laser;

class TankController : public engine::Component {
    ENGINE_COMPONENT(TankController, engine::Component)
public:
    engine::Ref<AimTurret> aimTurret;
    std::vector<engine::Ref<Turret>> turrets;
    engine::Ref<Laser> laser;

    /// Every turret fires (in list order), then the aim line hides.
    void HandleShoot();
    /// One aim step of the head, then the aim line shows.
    void HandleTurretMovement(engine::Vector2 rotateVec);
    /// An aim given up: the aim line hides, nothing fires.
    void HandleCancelAim();

    void Start() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
