/*
 * Turns a launcher's head, previews the shot as a bouncing line and fires copies of the current
 * projectile. Awake resolves the parts, and the other methods tolerate those that stay unset. Aim
 * and Shoot switch the line on and off through RayLine, while Update rebuilds its points every
 * frame whether it is visible or not. FireDirection serves both the preview and the impulse, so
 * the two agree on where a shot starts out.
 */
#include "launcher/PlayerInputController.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Reflector.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

namespace tankrank {

ENGINE_REGISTER_COMPONENT(PlayerInputController)

namespace {

/// The first object named `name` below `t` (depth first), else anywhere in the scene.
engine::GameObject* FindPart(engine::Transform& t, std::string_view name) {
    for (engine::Transform* c : t.children()) {
        if (c->gameObject().name == name) return &c->gameObject();
        if (engine::GameObject* below = FindPart(*c, name)) return below;
    }
    // Null means no match below `t`; the scene-wide search is a separate second step in Awake.
    return nullptr;
}

}  // namespace

void PlayerInputController::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("rotateSpeed", rotateSpeed);
    r.Field("bulletSpeed", bulletSpeed);
    r.Field("handPos", handPos);
    r.Field("firePos1", firePos1);
    r.Field("bullet", bullet);
    r.Field("reflections", reflections);
    r.Field("maxLength", maxLength);
    r.Field("rayLine", rayLine);
    r.Field("layerMask", layerMask);
    r.Operation("Aim", &PlayerInputController::Aim);
    r.Operation("Shoot", &PlayerInputController::Shoot);
    r.Operation("RayLine", &PlayerInputController::RayLine);
}

// Parts already set are kept. Searching below this object first lets each of several launchers
// find its own head and muzzle before a namesake elsewhere.
void PlayerInputController::Awake() {
    if (!handPos) {
        handPos = FindPart(transform(), "turretHead");
        if (!handPos) handPos = engine::GameObject::Find("turretHead");
    }
    if (!firePos1) {
        firePos1 = FindPart(transform(), "FirePos1");
        if (!firePos1) firePos1 = engine::GameObject::Find("FirePos1");
    }
    // Must follow the head lookup, because the line is taken from the head.
    if (!rayLine && handPos) rayLine = handPos->GetComponent<engine::LineRenderer>();
    if (rayLine) rayLine->SetEnabled(false);
}

void PlayerInputController::Update() { RecomputeLine(); }

void PlayerInputController::Aim(float x, float y) {
    if (!handPos) return;
    // A drag to the right, (1, 0), arrives as Aim(0, 1): atan2(-1, 0) is -90 degrees, which turns
    // the head's up from screen up to screen right.
    const float angle = std::atan2(-y, x) * 57.29578f;
    // The default of 100 clamps to 1, so the head goes straight to the angle.
    const float t = std::clamp(rotateSpeed, 0.f, 1.f);
    // Spherical interpolation about the screen axis: along the shorter arc.
    const float from = transform().rotation();
    handPos->transform.SetRotation(from + engine::Mathf::DeltaAngle(from, angle) * t);
    RayLine(true);
}

engine::Vector2 PlayerInputController::FireDirection() const {
    if (!firePos1) return engine::Vector2::up();
    const engine::Vector2 up = firePos1->transform.up();
    return transform().localScale.x <= 0 ? up * -1.f : up;
}

// The line is hidden before the checks, so it disappears even when there is nothing to fire.
void PlayerInputController::Shoot() {
    RayLine(false);
    engine::GameObject* t = bullet.get();
    if (!t || !firePos1) {
        engine::Log::Warning("PlayerInputController '{}': nothing to fire (projectile or muzzle missing)",
                             gameObject().name);
        return;
    }
    const engine::Transform& muzzle = firePos1->transform;
    engine::GameObject* shot = engine::Instantiate(*t, muzzle.position(), muzzle.rotation());
    if (!shot) return;
    if (auto* body = shot->GetComponent<engine::Rigidbody2D>())
        body->AddForce(FireDirection() * bulletSpeed, engine::ForceMode2D::Impulse);
}

void PlayerInputController::RayLine(bool rendered) {
    engine::LineRenderer* line = rayLine.get();
    if (!line) return;
    line->SetEnabled(rendered);
    // Index 0 must exist before the muzzle point is written to it.
    if (line->positionCount() < 1) line->SetPositionCount(1);
    if (firePos1) line->SetPosition(0, firePos1->transform.position());
}

// A null `ammo` leaves nothing to fire, and Shoot then only logs a warning.
void PlayerInputController::GetAmmo(engine::GameObject* ammo, float ammoSpeed) {
    bullet = ammo;
    bulletSpeed = ammoSpeed;
}

void PlayerInputController::RecomputeLine() {
    engine::LineRenderer* line = rayLine.get();
    if (!line || !firePos1) return;
    const engine::Vector3 start = firePos1->transform.position();
    ray = {{start.x, start.y}, FireDirection()};
    line->SetPositionCount(1);
    line->SetPosition(0, start);
    // The casts share this budget: with maxLength 10 and a wall 4 units away, the next cast
    // reaches 6.
    float remaining = maxLength;
    for (int i = 0; i < reflections && remaining > 0; ++i) {
        raycastHit = engine::Physics2D::Raycast(ray.origin, ray.direction, remaining, layerMask.value);
        const int index = line->positionCount();
        line->SetPositionCount(index + 1);
        if (!raycastHit) {
            const engine::Vector2 end = ray.origin + ray.direction * remaining;
            line->SetPosition(index, {end.x, end.y, 0});
            return;
        }
        line->SetPosition(index, {raycastHit.point.x, raycastHit.point.y, 0});
        const engine::Vector2 r = engine::Vector2::Reflect(ray.direction, raycastHit.normal);
        // Saved because `ray` is overwritten before the length of this segment is measured.
        const engine::Vector2 previousOrigin = ray.origin;
        // Starting 0.01 units off the surface keeps the next cast from hitting the same spot at
        // once.
        ray = {raycastHit.point + r * 0.01f, r};
        // The hit point is already in the line, so it ends on the object rather than short of it.
        if (!raycastHit.collider->gameObject().CompareTag("Wall")) return;
        remaining -= engine::Vector2::Distance(previousOrigin, raycastHit.point);
    }
}

}  // namespace tankrank
