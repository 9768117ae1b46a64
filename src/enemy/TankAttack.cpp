/*
 * Start looks the player up once, Update turns the turret towards it while both references hold,
 * and Shoot, called from TankObject's burst, spawns one shot with its trail.
 */
#include "enemy/TankAttack.h"

#include "enemy/TankAim.h"
#include "enemy/TankObject.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflector.h"
#include "turret/Bullet.h"
#include "turret/BulletData.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(TankAttack)

void TankAttack::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("tankObj", tankObj);
    r.Field("go_tankBullet", go_tankBullet);
    r.Field("target", target);
    r.Field("turret", turret);
    r.Field("barrel", barrel);
    r.Field("go_bulletTrail", go_bulletTrail);
    r.Operation("Shoot", &TankAttack::Shoot);
}

void TankAttack::Start() {
    tankObj = GetComponent<TankObject>();
    target = engine::GameObject::FindWithTag("Player");
}

void TankAttack::Update() {
    if (target && turret) turret->Aim(target->transform);
}

void TankAttack::Shoot() {
    if (!go_tankBullet) return;
    // Without a barrel, the tank's own position and rotation are used.
    engine::Transform& from = barrel ? barrel->transform : transform();
    engine::GameObject* shot = engine::Instantiate(*go_tankBullet);
    if (!shot) return;
    shot->transform.SetPosition(from.position());
    shot->transform.localRotation = from.rotation();
    // The trail is kept in a field, so a shot that brings no bullet data gets the trail already
    // stored there, while bullet data without a trail clears it.
    if (auto* bullet = shot->GetComponent<Bullet>(); bullet && bullet->bulletData)
        go_bulletTrail = bullet->bulletData->bulletTrail;
    if (go_bulletTrail) engine::Instantiate(*go_bulletTrail, &shot->transform);
}

}  // namespace tankrank
