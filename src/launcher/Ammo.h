#pragma once
// A launcher projectile. When created it sounds its launch and closes the joystick; it ends at
// its first enemy ("Enemy"), obstacle ("Obstacle") or trigger contact, raising OnDestroy once and
// opening the joystick again. Anything else it meets ("Wall") it rebounds from by physics.
// Explosion (bound, typically, to OnDestroy) pushes every body within `impactField` away by
// (offset × the selector's ammoDamage) and hits each Damagable for int(ammoDamage) % 3, then
// removes the projectile 0.1 s later.
//
// The joystick also opens when the projectile goes away by any other road (its lifetime, the
// scene's end), so the launcher can never be left unable to fire.
#include "platform/core/Component.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Ref.h"

namespace tankrank {

class Ammo_Selector;
class AudioEffect;
class MovementJoystick;

class Ammo : public engine::Component {
    ENGINE_COMPONENT(Ammo, engine::Component)
public:
    engine::Ref<Ammo_Selector> selectedAmmo;  ///< the scene's selector, found when created
    float impactField = 0;                    ///< explosion radius, refreshed from the selector every frame
    engine::Ref<AudioEffect> audioEffect;     ///< the scene's launch and impact sounds
    engine::Ref<MovementJoystick> joystick;   ///< the scene's launcher joystick
    engine::HandlerList<> OnDestroyed;        ///< the projectile ended, once ("OnDestroy" in content)
    float force = 0;                          ///< declared for designers; nothing reads it
    engine::HandlerList<> OnHit;              ///< declared for designers; nothing raises it
    /// Seconds after which a projectile that met nothing is removed (0: never).
    float lifetime = 0;

    /// The knock-back explosion (see above).
    void Explosion();
    /// Damage the explosion deals for a strength: the integer part modulo 3, truncated toward zero.
    [[nodiscard]] static int ExplosionDamage(float ammoDamage);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Reflect(engine::Reflector& r) override;

private:
    void End();
    bool ended_ = false;
    bool exploded_ = false;
};

}  // namespace tankrank
