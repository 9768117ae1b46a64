#pragma once
// The Box2D listener and filter of a PhysicsSystem, and the contacts it queues: Box2D forbids
// changes inside its callbacks, so a contact that begins or ends during the step is recorded here
// and delivered after it. Private to the physics layer.
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsSystem.h"

#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

#include <cstdint>

class b2Contact;
class b2Fixture;
struct b2Manifold;

namespace engine {

/// A contact that began or ended during the step, as Box2D reported it.
struct PhysicsSystem::ContactEvent {
    Ref<Collider2D> a, b;
    bool begin = true;
    bool trigger = false;
    int pointCount = 0;
    b2Vec2 points[2];
    float separations[2] = {0, 0};
    b2Vec2 normal;      ///< from a to b
    b2Vec2 velocityBA;  ///< velocity of b's body minus a's
};

/// Queues contacts, filters pairs by the collision matrix and ignored pairs, and switches off
/// responses between bodies that code moves.
struct PhysicsSystem::Callbacks final : b2ContactListener, b2ContactFilter {
    explicit Callbacks(PhysicsSystem& s) : system(s) {}
    PhysicsSystem& system;

    /// Body user data: set on bodies that the solver moves (dynamic Rigidbody2D).
    static constexpr uintptr_t kSolverMoved = 1;
    /// The collider a fixture was built for.
    static Collider2D* ColliderOf(b2Fixture* f);

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold*) override;
    void Queue(b2Contact* contact, bool begin);
};

}  // namespace engine
