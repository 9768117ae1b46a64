/*
 * Turns hits into health changes and runs the way to death. Hit stores the damage, goes through
 * SetHealth, and then either reports a survived hit or disables the object and starts Dead, which
 * finishes the death after a delay. The tank state machine and the patrol are optional, so the
 * same steps work for objects without them.
 */
#include "enemy/Damagable.h"

#include "audio/SoundEffectManager.h"
#include "enemy/Patrolling.h"
#include "enemy/TankObject.h"
#include "platform/core/Reflector.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/CameraShake.h"
#include "turret/ToogleDarkness.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(Damagable)

namespace {
void StopThirdChannel() {
    if (SoundEffectManager::Instance) SoundEffectManager::Instance->StopThirdSFX();
}
void StopWarningLoop() {
    if (SoundEffectManager::Instance) SoundEffectManager::Instance->StopLoopThirdSFX();
}
}  // namespace

void Damagable::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("MaxHealth", MaxHealth);
    r.Field("health", health);
    r.Field("damageValue", damageValue);
    r.Field("tankObj", tankObj);
    r.Field("OnDead", OnDead);
    r.Field("OnHealthEmpty", OnHealthEmpty);
    r.Field("OnHealthChange", OnHealthChange);
    r.Field("OnHit", OnHit);
    r.Operation("Hit", &Damagable::Hit);
    r.Operation("CameraShake", &Damagable::CameraShake);
}

void Damagable::Start() {
    // The spawner has set the health by now: it becomes the full health.
    tankObj = GetComponent<TankObject>();
    // Taken before the event, so the first report is 1 for a nonzero health and 0 for zero.
    MaxHealth = health;
    OnHealthChange.Invoke(MaxHealth != 0 ? float(health) / float(MaxHealth) : 0.f);
}

void Damagable::SetHealth(int value) {
    // Stored first, so handlers that read Health() see the new value.
    health = value;
    OnHealthChange.Invoke(MaxHealth != 0 ? float(value) / float(MaxHealth) : 0.f);
}

void Damagable::Hit(int damageppoint) {
    damageValue = damageppoint;
    // With health and MaxHealth 3, a hit of 5 leaves -2 and reports about -0.67, so handlers can
    // receive a negative share.
    SetHealth(health - damageppoint);
    if (health <= 0) {
        if (auto* col = GetComponent<engine::Collider2D>()) col->SetEnabled(false);
        OnHealthEmpty.Invoke();
        if (tankObj) tankObj->UpdateTankState(TankState::HealthEmpty);
        if (auto* patrol = GetComponent<Patrolling>()) patrol->SetSpeed(0);
        // The warning loop of an attacking tank, among others, rides on the third channel.
        StopThirdChannel();
        // Tested after the handlers above, since one of them may have deactivated the object; Dead
        // is then not started.
        if (gameObject().activeInHierarchy()) StartCoroutine(Dead());
    } else {
        OnHit.Invoke();
    }
    // Any hit brings the scene back from the aiming dimness to full light.
    if (ToogleDarkness::Instance) ToogleDarkness::Instance->isPressed = false;
}

engine::Routine Damagable::Dead() {
    co_await engine::WaitForSeconds{2};
    OnDead.Invoke();
    StopWarningLoop();
    if (tankObj) tankObj->UpdateTankState(TankState::Destroyed);
}

void Damagable::CameraShake() { engine::CameraShake::Shake(1, 10, engine::Vector3(0.3f, 0.3f, 0), nullptr, true); }

}  // namespace tankrank
