/*
 * Holds a body's settings and turns calls from game code into values for the physics step.
 * Enabling and disabling register and unregister the component with the physics system; the Box2D
 * body is touched here only for its inertia and sleep state. Forces gather in pending fields,
 * while impulses change the velocity fields at once.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Reflector.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/PhysicsSystem.h"

#include <box2d/b2_body.h>

namespace engine {

ENGINE_REGISTER_COMPONENT(Rigidbody2D)

Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o),
      bodyType(o.bodyType),
      mass(o.mass),
      gravityScale(o.gravityScale),
      drag(o.drag),
      angularDrag(o.angularDrag),
      fixedRotation(o.fixedRotation),
      isBullet(o.isBullet),
      continuousTriggers(o.continuousTriggers),
      velocity(o.velocity),
      angularVelocity(o.angularVelocity),
      sharedMaterial(o.sharedMaterial) {}

// Covers destruction while still registered, so the system is not left with a dangling pointer.
// Current is null when no engine runs.
Rigidbody2D::~Rigidbody2D() {
    if (registered_)
        if (auto* s = PhysicsSystem::Current()) s->Unregister(*this);
}

void Rigidbody2D::OnEnable() {
    // Templates are not simulated, so they never register.
    if (gameObject().isTemplate()) return;
    if (auto* s = PhysicsSystem::Current()) s->Register(*this);
}

void Rigidbody2D::OnDisable() {
    if (!registered_) return;
    if (auto* s = PhysicsSystem::Current()) s->Unregister(*this);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (bodyType != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Force) {
        // Summed, so several calls before one step add up.
        pendingForce_ += force;
        return;
    }
    // An impulse of 6 on mass 2 adds 3 m/s. A mass of zero or less counts as 1, which keeps the
    // division valid.
    float m = mass > 0 ? mass : 1.f;
    velocity += force / m;
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (bodyType != RigidbodyType2D::Dynamic || fixedRotation) return;
    if (mode == ForceMode2D::Force) {
        pendingTorque_ += torque;
        return;
    }
    // Without a body the inertia is unknown and the impulse is dropped. Otherwise 2 over an
    // inertia of 4 gives 0.5 rad/s, stored as about 28.6 degrees/s.
    float inertia = body_ ? body_->GetInertia() : 0.f;
    if (inertia > 0) angularVelocity += torque / inertia * Mathf::Rad2Deg;
}

bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("bodyType", bodyType);
    r.Field("mass", mass);
    r.Field("gravityScale", gravityScale);
    r.Field("drag", drag);
    r.Field("angularDrag", angularDrag);
    r.Field("fixedRotation", fixedRotation);
    r.Field("isBullet", isBullet);
    r.Field("continuousTriggers", continuousTriggers);
    r.Field("velocity", velocity);
    r.Field("angularVelocity", angularVelocity);
    r.Field("sharedMaterial", sharedMaterial);
}

}  // namespace engine
