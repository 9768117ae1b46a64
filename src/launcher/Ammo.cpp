/*
 * Runs a fired projectile from its creation to its end. Awake finds the scene's selector, sounds
 * and joystick and shuts the joystick; a contact that counts goes through End, and the handlers of
 * OnDestroyed can call Explosion by the operation name registered in Reflect. ended_ and exploded_
 * are separate latches, because contacts and calls can still arrive before the object is gone. End
 * itself removes nothing: that is left to the handlers, Explosion or the lifetime.
 */
#include "launcher/Ammo.h"

#include "audio/AudioEffect.h"
#include "enemy/Damagable.h"
#include "launcher/Ammo_Selector.h"
#include "launcher/MovementJoystick.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflector.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tankrank {

ENGINE_REGISTER_COMPONENT(Ammo)

void Ammo::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("selectedAmmo", selectedAmmo);
    r.Field("impactField", impactField);
    r.Field("audioEffect", audioEffect);
    r.Field("joystick", joystick);
    r.Field("OnDestroy", OnDestroyed);  // named so in content; the member must not hide Component::OnDestroy
    r.Field("force", force);
    r.Field("OnHit", OnHit);
    r.Field("lifetime", lifetime);
    r.Operation("Explosion", &Ammo::Explosion);
}

void Ammo::Awake() {
    selectedAmmo = engine::FindObjectOfType<Ammo_Selector>();
    audioEffect = engine::FindObjectOfType<AudioEffect>();
    joystick = engine::FindObjectOfType<MovementJoystick>();
    if (audioEffect) audioEffect->LaunchClip();
    if (joystick) joystick->MovementBool(false);
}

void Ammo::Start() {
    if (lifetime > 0) engine::Destroy(&gameObject(), lifetime);
}

void Ammo::Update() {
    // Copied every frame, so a mode chosen while the projectile flies also changes its explosion
    // radius; without a selector the last value stays.
    if (selectedAmmo) impactField = selectedAmmo->impactField;
}

void Ammo::OnCollisionEnter2D(engine::Collision2D& collision) {
    if (ended_) return;
    engine::GameObject& other = collision.gameObject();
    if (!other.CompareTag("Enemy") && !other.CompareTag("Obstacle")) return;
    if (audioEffect) audioEffect->ImpactClip();
    if (transform().childCount() > 0) engine::Destroy(&transform().GetChild(0)->gameObject());
    if (joystick) joystick->MovementBool(true);
    End();
}

void Ammo::OnTriggerEnter2D(engine::Collider2D&) {
    if (ended_) return;
    End();
    if (joystick) joystick->MovementBool(true);
}

void Ammo::End() {
    // A projectile ends once: later contacts in the moment before it is removed change nothing.
    ended_ = true;
    OnDestroyed.Invoke();
}

void Ammo::OnDisable() {
    // This may follow a contact that has already opened the joystick; the repeat changes nothing,
    // as MovementBool only sets a flag on the images.
    if (joystick) joystick->MovementBool(true);
}

int Ammo::ExplosionDamage(float ammoDamage) {
    if (!std::isfinite(ammoDamage)) return 0;
    // NaN and infinities are gone by now and both bounds lie within int range, so the cast below
    // is defined. For example 7.9 gives 7 and then 1, while -5.5 gives -5 and then -2.
    const float whole = std::clamp(std::trunc(ammoDamage), -2147483520.f, 2147483520.f);
    return int(whole) % 3;
}

void Ammo::Explosion() {
    if (exploded_) return;
    exploded_ = true;
    const engine::Vector3 p = transform().position();
    const engine::Vector2 centre{p.x, p.y};
    const float strength = selectedAmmo ? selectedAmmo->ammoDamage : 0.f;
    // One push and one hit per object, however many colliders it has.
    std::vector<engine::GameObject*> seen;
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(centre, impactField)) {
        engine::GameObject& target = c->gameObject();
        if (std::find(seen.begin(), seen.end(), &target) != seen.end()) continue;
        seen.push_back(&target);
        auto* body = target.GetComponent<engine::Rigidbody2D>();
        if (!body) continue;
        const engine::Vector3 q = target.transform.position();
        // The offset is not normalised, so a farther body is pushed harder: with strength 5, one 2
        // units to the right gets a force of (10, 0).
        body->AddForce((engine::Vector2{q.x, q.y} - centre) * strength);
        if (auto* health = target.GetComponent<Damagable>()) health->Hit(ExplosionDamage(strength));
    }
    engine::Destroy(&gameObject(), 0.1f);
}

}  // namespace tankrank
