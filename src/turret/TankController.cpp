/*
 * Passes aim directions to the turret head and fire requests to the turrets, switching the aim
 * line on while aiming and off after a shot or a cancelled aim. Start completes the references
 * these handlers use, and each handler skips a part that is null.
 */
#include "turret/TankController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "turret/AimTurret.h"
#include "turret/Laser.h"
#include "turret/Turret.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(TankController)

void TankController::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("aimTurret", aimTurret);
    r.Field("turrets", turrets);
    r.Field("laser", laser);
    r.Operation("HandleShoot", &TankController::HandleShoot);
    r.Operation("HandleTurretMovement", &TankController::HandleTurretMovement);
    r.Operation("HandleCancelAim", &TankController::HandleCancelAim);
}

void TankController::Start() {
    if (!aimTurret) aimTurret = GetComponentInChildren<AimTurret>();
    // Only an empty list triggers the search: a single entry set beforehand, even a null one,
    // keeps the other child turrets out.
    if (turrets.empty())
        for (Turret* t : gameObject().GetComponentsInChildren<Turret>()) turrets.emplace_back(t);
    if (!laser) laser = GetComponentInChildren<Laser>();
}

void TankController::HandleShoot() {
    for (auto& t : turrets)
        if (t) t->Shoot();
    if (laser) laser->EnableLine(false);
}

void TankController::HandleCancelAim() {
    if (laser) laser->EnableLine(false);
}

void TankController::HandleTurretMovement(engine::Vector2 rotateVec) {
    if (aimTurret) aimTurret->Aim(rotateVec);
    if (laser) laser->EnableLine(true);
}

}  // namespace tankrank
