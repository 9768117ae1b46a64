#pragma once
// A physics body for its object (and for the colliders on it and on its children that have no
// body of their own). Dynamic bodies move under velocity, forces and contacts and write their
// placement back to the transform after each physics step; kinematic bodies move by their own
// velocity only and push dynamic ones without being pushed; static bodies stay put. A transform
// moved by code is pushed into the body before the next step.
//
// `velocity` and `angularVelocity` hold the body's values after each step; values written by
// code apply before the next step. The body exists while the component is enabled on an active
// object; a copy (Instantiate) starts without one.
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/physics/BodyPose.h"
#include "platform/physics/ForceMode2D.h"
#include "platform/physics/RigidbodyType2D.h"

#include <memory>

class b2Body;

namespace engine {

class PhysicsMaterial2D;
class PhysicsSystem;

class Rigidbody2D : public Component {
    ENGINE_COMPONENT(Rigidbody2D, engine::Component)
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& o);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;              ///< kg (dynamic); the colliders' shapes only place the centre and inertia
    float gravityScale = 1;      ///< multiplies the world gravity (project.json "gravity")
    float drag = 0;              ///< linear damping, 1/s
    float angularDrag = 0.05f;   ///< angular damping, 1/s
    bool fixedRotation = false;  ///< contacts never turn the body
    /// Continuous collision against other moving bodies too. About 2.7x the step cost with many
    /// bullets: leave off unless a fast body must not pass through moving ones.
    bool isBullet = false;
    /// Trigger circles on this (dynamic) body also meet what they pass over between two steps: a
    /// fast round whose step is longer than it is wide still touches a corner it grazes, with an
    /// enter and an exit told after the step. One circle cast per trigger circle and step.
    bool continuousTriggers = false;
    Vector2 velocity;           ///< m/s
    float angularVelocity = 0;  ///< degrees/s, counter-clockwise
    /// Surface of the colliders on this body that have no material of their own.
    std::shared_ptr<PhysicsMaterial2D> sharedMaterial;

    /// Force: applied during the next physics step. Impulse: changes `velocity` now (÷ mass).
    /// Ignored unless the body is dynamic.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Torque (N·m) over the next step, or an angular impulse now. Dynamic bodies only.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    [[nodiscard]] bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

private:
    friend class PhysicsSystem;
    b2Body* body_ = nullptr;
    BodyPose pose_;
    Vector2 pendingForce_;
    float pendingTorque_ = 0;
    Vector2 syncedVelocity_;  ///< velocity as last exchanged with the body
    float syncedAngular_ = 0;
    RigidbodyType2D builtType_ = RigidbodyType2D::Dynamic;
    float builtMass_ = 0;
    bool driven_ = false;  ///< kinematic, or static moved by code: a heavy dynamic body in Box2D
    bool registered_ = false;
};

}  // namespace engine
