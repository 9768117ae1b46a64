/*
 * Carries a shot from the muzzle to its end. Initialize takes speed, sprite, splash radius and
 * trail from the definition; after that Update watches the distance, while both physics callbacks
 * feed Contact, which switches on the bullet type. A shot ends either at once through
 * DisableObject, or by setting bulletOutOfbound, which the next Update turns into the same call. A
 * plain hit on an enemy may be settled later by the quick-time answer, so its data is copied out
 * of the bullet first.
 */
#include "turret/Bullet.h"

#include "enemy/Damagable.h"
#include "enemy/Patrolling.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/io/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/CameraShake.h"
#include "platform/render/SpriteRenderer.h"
#include "stage/InstantiateExplosionSplash.h"
#include "stage/RewardBox.h"
#include "turret/ToogleDarkness.h"

#include <algorithm>
#include <cmath>

namespace tankrank {

ENGINE_REGISTER_COMPONENT(Bullet)

namespace {

/// The light shake of every contact.
void LightShake() { engine::CameraShake::Shake(1, 10, {0.1f, 0.1f, 0}, nullptr, true); }

Damagable* DamagableOf(engine::Collider2D& c) { return c.gameObject().GetComponent<Damagable>(); }

/// A plain hit on an enemy waiting for the quick-time result; outlives its bullet.
struct PendingHit {
    // Tested before use in Result: when it is empty no damage is dealt, but the shake and the time
    // scale still follow.
    engine::Ref<engine::GameObject> target;
    int damage = 0;
    std::vector<float> multiplier;

    // Success scales the damage by one random factor and cuts the fraction: damage 5 with factor
    // 1.5 gives 7.5, so 7. A miss still deals the plain damage.
    void Result(bool success) const {
        Damagable* d = target ? target->GetComponent<Damagable>() : nullptr;
        if (success) {
            float factor = 1;
            if (!multiplier.empty()) factor = multiplier[size_t(engine::Random::Range(0, int(multiplier.size())))];
            if (d) d->Hit(int(factor * float(damage)));
        } else if (d) {
            d->Hit(damage);
        }
        // The stronger shake; it needs no state of the damaged object.
        if (d) d->CameraShake();
        else engine::CameraShake::Shake(1, 10, {0.3f, 0.3f, 0}, nullptr, true);
        // Outside the target test and reached on both outcomes, so that time runs at normal speed
        // again even when the enemy is gone.
        engine::Time::timeScale = 1;
    }
};

}  // namespace

// The quoted names are the keys used by content, so renaming a member must leave them as they are.
// The references to the body, the sprite and the trail are not listed because Awake and Initialize
// fill them.
void Bullet::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("bulletData", bulletData);
    r.Field("acceleration", acceleration);
    r.Field("multiplier", multiplier);
    r.Field("splashRange", splashRange);
    r.Field("startPosition", startPosition);
    r.Field("conquaredDistance", conquaredDistance);
    r.Field("bulletOutOfbound", bulletOutOfbound);
    r.Field("OnHit", OnHit);
    r.Field("OnDestroy", OnDestroyed);  // named so in content; the member must not hide Component::OnDestroy
    r.Field("OnExplosionRange", OnExplosionRange);
    r.Operation("DisableObject", &Bullet::DisableObject);
}

void Bullet::Awake() {
    rb2d = GetComponent<engine::Rigidbody2D>();
    bulletSprite = GetComponent<engine::SpriteRenderer>();
    // The bullet's own renderer wins; a child's is taken only when there is none.
    if (!bulletSprite) bulletSprite = GetComponentInChildren<engine::SpriteRenderer>();
}

// The bullet must already stand at the muzzle and be turned to its flight, since start point and
// velocity are read from its transform here. Awake must have run too, or there is no body to set
// in motion.
void Bullet::Initialize(std::shared_ptr<BulletData> data) {
    bulletData = std::move(data);
    const engine::Vector3 p = transform().position();
    startPosition = {p.x, p.y};
    if (!bulletData) {
        engine::Log::Warning("Bullet '{}' initialised without a definition", gameObject().name);
        return;
    }
    if (rb2d) rb2d->velocity = transform().up() * bulletData->speed;
    // A definition without a picture leaves the template's sprite in place.
    if (bulletSprite && bulletData->bulletSprite) bulletSprite->sprite = bulletData->bulletSprite;
    // A rebounding shot is solid from the muzzle on: it meets an obstacle at its surface, as the
    // aim line does. It turns back into a trigger when it hits anything else.
    if (bulletData->bulletType == BulletType::ReflectBullet)
        if (auto* own = GetComponent<engine::Collider2D>()) own->isTrigger = false;
    splashRange = bulletData->splashRange;
    // Gives the splash effect the radius of the definition. Explode reads that radius from the
    // definition again, so changing the splashRange field alone does not change who is damaged.
    if (auto* splash = GetComponentInChildren<InstantiateExplosionSplash>()) splash->SetRadius(splashRange);
    _trailLineObj = bulletData->bulletTrail;
    if (_trailLineObj) engine::Instantiate(*_trailLineObj, &transform(), false);
}

float Bullet::GetRandomFloat() const {
    if (multiplier.empty()) return 1;
    return multiplier[size_t(engine::Random::Range(0, int(multiplier.size())))];
}

// Leaves no mark that the shot has ended: while the object stays active and the end condition
// holds, Update calls this again each frame, so handlers of OnDestroyed have to cope with repeated
// calls unless they remove it.
void Bullet::DisableObject() {
    OnDestroyed.Invoke();
    if (rb2d) rb2d->velocity = engine::Vector2::zero();
    // Every end of a shot passes here (out of range, off screen, a contact that stops it, a blast
    // that opens a reward box): the field dimmed for aiming lights up again.
    if (ToogleDarkness* dark = ToogleDarkness::Instance.get()) dark->isPressed = false;
}

void Bullet::FixedUpdate() {
    // Up is read afresh in each step, so after a rebound the thrust follows the direction set by
    // FaceFlight.
    if (rb2d && acceleration != 0) rb2d->AddForce(transform().up() * acceleration);
}

void Bullet::Update() {
    const engine::Vector3 p = transform().position();
    // Distance from the start as the crow flies, not the path flown: a shot that goes 8 units out
    // and rebounds 5 straight back counts as 3.
    conquaredDistance = engine::Vector2::Distance(startPosition, {p.x, p.y});
    // Without a definition there is no range, and only bulletOutOfbound ends the flight here.
    const bool outOfRange = bulletData && conquaredDistance >= bulletData->maxDistance;
    if (outOfRange || bulletOutOfbound) {
        DisableObject();
        OnHit.Invoke();
    }
}

void Bullet::OnBecameInvisible() { bulletOutOfbound = true; }

void Bullet::OnTriggerEnter2D(engine::Collider2D& other) { Contact(other); }

void Bullet::OnCollisionEnter2D(engine::Collision2D& collision) {
    if (!collision.collider) return;
    // Contact comes first because it decides whether the shot goes on. The turn below then applies
    // only to a rebounding round at an obstacle, the one case where it keeps flying.
    Contact(*collision.collider);
    if (bulletData && bulletData->bulletType == BulletType::ReflectBullet && collision.collider->CompareTag("Obstacle"))
        FaceFlight();
}

void Bullet::FaceFlight() {
    if (!rb2d) return;
    const engine::Vector2 v = rb2d->velocity;
    // Below a speed of 0.0001 the direction means nothing, so the old rotation is kept.
    if (v.sqrMagnitude() < 1e-8f) return;
    // atan2 counts from the x axis while the bullet's nose is its up, hence the 90 degrees:
    // velocity (0, 1) gives 0 and (1, 0) gives -90.
    transform().SetRotation(std::atan2(v.y, v.x) * engine::Mathf::Rad2Deg - 90.f);
}

// Shared by trigger and solid contacts. A bullet without a definition only shakes the camera: it
// raises no OnHit, deals no damage and does not end here.
void Bullet::Contact(engine::Collider2D& other) {
    LightShake();
    if (!bulletData) return;  // an enemy shot whose template carries no definition
    const int damage = bulletData->damage;
    const BulletType type = bulletData->bulletType;
    OnHit.Invoke();
    engine::GameObject& c = other.gameObject();
    const bool enemy = c.CompareTag("Enemy");
    switch (type) {
        case BulletType::SingleHit:
            if (!bulletData->doubleFire && enemy) {
                // Target, damage and factors are copied, as the bullet ends at its next Update
                // while the answer may come much later.
                auto pending = std::make_shared<PendingHit>(PendingHit{&c, damage, multiplier});
                auto done = [pending](bool success) { pending->Result(success); };
                if (quickTimeWindow_) {
                    quickTimeWindow_(done);
                } else {
                    engine::Log::Error("No quick-time window in the scene; the hit is counted as a miss");
                    // Counting as a miss still deals the full unscaled damage and resets the time
                    // scale.
                    done(false);
                }
            } else if (Damagable* d = DamagableOf(other)) {
                d->Hit(damage);
            }
            // Ends at the next Update, which raises OnHit once more as the end of flight.
            bulletOutOfbound = true;
            break;
        case BulletType::Explosion:
            OnExplosionRange.Invoke();
            // Without a radius the round deals no damage and flies on. The test also keeps Explode
            // from dividing by zero.
            if (bulletData->splashRange <= 0) break;
            Explode(damage);
            DisableObject();
            break;
        case BulletType::Penetrate:
            if (Damagable* d = DamagableOf(other)) {
                LightShake();
                d->Hit(damage);
            }
            break;
        case BulletType::ReflectBullet: {
            auto* own = GetComponent<engine::Collider2D>();
            // An obstacle neither takes damage nor ends the shot; the solid collider leaves the
            // rebound to the physics engine.
            if (c.CompareTag("Obstacle")) {
                if (own) own->isTrigger = false;
                break;
            }
            if (own) own->isTrigger = true;
            if (Damagable* d = DamagableOf(other)) d->Hit(damage);
            LightShake();
            DisableObject();
            break;
        }
        case BulletType::StopTank:
        case BulletType::SlowTank:
            if (enemy) {
                // Slowing adds up over hits: a patrol speed of 4 becomes 2, then 1. The stopping
                // round sets 0 whatever the speed was.
                if (auto* patrol = c.GetComponent<Patrolling>())
                    patrol->speed = type == BulletType::StopTank ? 0.f : patrol->speed * 0.5f;
                if (Damagable* d = DamagableOf(other)) d->Hit(damage);
                LightShake();
                DisableObject();
            } else {
                if (Damagable* d = DamagableOf(other)) d->Hit(damage);
                LightShake();
                bulletOutOfbound = true;
            }
            break;
        case BulletType::TankOnly:
            // Anything but an enemy is flown through, though the shake and OnHit above have
            // already happened.
            if (!enemy) break;
            if (auto* patrol = c.GetComponent<Patrolling>()) patrol->speed *= 0.5f;
            if (Damagable* d = DamagableOf(other)) d->Hit(damage);
            DisableObject();
            break;
    }
}

// Needs a definition with a radius above zero, which Contact checks before calling.
void Bullet::Explode(int damage) {
    const float r = bulletData->splashRange;
    const engine::Vector3 p3 = transform().position();
    const engine::Vector2 centre{p3.x, p3.y};
    for (engine::Collider2D* k : engine::Physics2D::OverlapCircleAll(centre, r)) {
        if (!k) continue;
        if (auto* d = k->gameObject().GetComponent<Damagable>()) {
            // Measured to the nearest point of the collider, so a large target counts from its
            // edge and not its middle. With radius 2 and damage 10, an edge 0.5 away gives factor
            // 0.75 and 7 points; at the rim nothing is left.
            const float dist = engine::Vector2::Distance(centre, k->ClosestPoint(centre));
            const float factor = std::clamp((r - dist) / r, 0.f, 1.f);
            d->Hit(int(factor * float(damage)));
        }
        // The coroutine is started on the box, so the loot does not depend on the bullet, which is
        // disabled right after.
        if (auto* box = k->gameObject().GetComponent<RewardBox>()) box->StartCoroutine(box->SpawnLoot());
    }
}

}  // namespace tankrank
