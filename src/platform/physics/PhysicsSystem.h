#pragma once
// The Box2D world of one engine. Each physics step: build fixtures for colliders enabled or
// changed since the last step, push transforms moved by code (and velocities, forces set by code)
// into the bodies, step, pull the placement and velocity of moving bodies back into their
// transforms, then deliver the contacts that began or ended during the step
// (OnTriggerEnter2D / OnTriggerExit2D / OnCollisionEnter2D) to every component of both objects,
// and of the objects that carry their bodies. Box2D forbids changes inside its callbacks, so
// contacts are queued and delivered after the step; nothing is delivered to a destroyed or
// inactive object, and an enter is skipped once either collider has been switched off.
#include "platform/core/EngineSystem.h"
#include "platform/core/Vector2.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/RaycastHit2D.h"

#include <memory>
#include <vector>

class b2World;
class b2Fixture;
class b2Body;

namespace engine {

class Collider2D;
class Component;
class Engine;
class Rigidbody2D;

class PhysicsSystem final : public EngineSystem {
public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    /// The system of the current engine; null when no engine runs.
    [[nodiscard]] static PhysicsSystem* Current();

    void FixedStep(float dt) override;

    // Settings (start from project.json "gravity", "queriesHitTriggers", "collisionMatrix").
    [[nodiscard]] Vector2 gravity() const;
    void SetGravity(Vector2 g);
    bool queriesHitTriggers = true;
    [[nodiscard]] const CollisionMatrix& matrix() const { return matrix_; }
    void SetLayerCollision(int a, int b, bool collide);
    void SetIgnoreCollision(Collider2D& a, Collider2D& b, bool ignore);

    // Queries (see Physics2D).
    [[nodiscard]] RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask);
    void OverlapCircle(Vector2 centre, float radius, int layerMask, std::vector<Collider2D*>& out);
    /// The hits of a circle cast, nearest first: only the nearest unless `all`; trigger colliders
    /// only when `triggers`; only colliders that `filter` accepts, when given.
    using CastFilter = bool (*)(const Collider2D& collider, void* context);
    void CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask, bool all,
                    bool triggers, std::vector<RaycastHit2D>& out, CastFilter filter = nullptr,
                    void* context = nullptr);

    // Plumbing for the components.
    void Register(Collider2D& c);
    void Unregister(Collider2D& c);
    void Register(Rigidbody2D& rb);
    void Unregister(Rigidbody2D& rb);
    /// Builds what was enabled or changed since the last step (queries call it too).
    void Flush();
    [[nodiscard]] b2World& world() { return *world_; }

    struct Callbacks;  // Box2D listener and filter

private:
    struct ContactEvent;
    void CreateBody(Rigidbody2D& rb);
    void ApplyBodyType(Rigidbody2D& rb);
    void ApplyMass(b2Body* body, Rigidbody2D* rb, bool driven);
    void BuildCollider(Collider2D& c);
    void DestroyFixture(Collider2D& c);
    void MakeDriven(b2Body* body);
    void PreStep();
    void PostStep();
    /// Before the step: where every body with continuous triggers starts it.
    void RecordSweeps();
    /// After the step: contacts its trigger circles passed over without touching at either end.
    void SweepTriggers();
    void Deliver();
    void DeliverSide(Collider2D& self, Collider2D& other, const ContactEvent& e, bool selfIsA);
    void Send(class GameObject& go, Collider2D& self, Collider2D& other, const ContactEvent& e, bool selfIsA);

    Engine& engine_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Callbacks> callbacks_;
    CollisionMatrix matrix_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<ContactEvent> events_;
    struct Sweep {
        Rigidbody2D* rb;
        float x, y, angle;  ///< the body's pose at the start of the step
    };
    std::vector<Sweep> sweeps_;
    std::vector<ContactEvent> swept_;  ///< SweepTriggers' events, kept between steps
    std::vector<RaycastHit2D> sweepHits_, castHits_;
    std::vector<b2Fixture*> castFixtures_;  ///< a circle cast's candidates
    std::vector<Component*> receivers_;
    bool pendingBuild_ = false;
    bool delivering_ = false;
    bool refiltered_ = false;  ///< filters changed: look for new pairs before the next step
    static inline PhysicsSystem* last_ = nullptr;
    friend struct Callbacks;
    friend class Physics2D;  // the casts' kept buffers
};

}  // namespace engine
