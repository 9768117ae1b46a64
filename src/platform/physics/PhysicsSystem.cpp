/*
 * Ties the scene's body and collider components to a Box2D world, in both directions. Registering
 * a component only marks work; Flush later makes the Box2D bodies first and the fixtures second,
 * since a collider attaches to a body that already exists. A fixed step flushes, carries changes
 * made by code into the world in PreStep, advances the solver, and copies the results back in
 * PostStep before trigger sweeps and delivery. The two copies share a pose record per body,
 * holding the last transform values seen and the matching Box2D values; exact comparison with it
 * tells a move by code from a move by the solver. Values that are not finite or lie beyond the
 * limit are replaced or refused before they reach Box2D.
 */
#include "platform/physics/PhysicsSystem.h"

#include "platform/physics/PhysicsCallbacks.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/data/ProjectSettings.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_contact_manager.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
/// Mass of kinematic and code-moved bodies: they push dynamic bodies and are (almost) never pushed.
constexpr float kDrivenMass = 1e6f;

/// Every number of the shape finite and within the limit (in local units, before mapping).
bool ShapeUsable(const Collider2D::Shape& s) {
    if (!PhysicsLimits::Usable(s.centre)) return false;
    if (s.circle) return PhysicsLimits::Usable(s.radius);
    // Bounded by the array size as well as by count, so a count larger than the array does not
    // read past its end.
    for (int i = 0; i < s.count && i < int(s.points.size()); ++i)
        if (!PhysicsLimits::Usable(s.points[size_t(i)])) return false;
    return true;
}

// Shoelace formula: half the absolute sum of the cross products of neighbouring points, so the
// winding does not matter. The unit square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2,
// hence an area of 1.
float PolygonArea(const Collider2D::Shape& s) {
    float a = 0;
    for (int i = 0; i < s.count; ++i) {
        Vector2 p = s.points[size_t(i)], q = s.points[size_t((i + 1) % s.count)];
        a += p.x * q.y - q.x * p.y;
    }
    return std::fabs(a) * 0.5f;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

ENGINE_REGISTER_SYSTEM(PhysicsSystem)

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine) {
    const auto& raw = ProjectSettings::Get().raw;
    // Gravity stays zero without a message when the key is absent; only a malformed value is
    // logged.
    b2Vec2 g(0, 0);
    if (raw.contains("gravity")) {
        const auto& j = raw["gravity"];
        if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
            g.Set(j[0].get<float>(), j[1].get<float>());
        else Log::Error("project.json: /gravity: expected [x, y], using (0, 0)");
    }
    if (raw.contains("queriesHitTriggers")) {
        if (raw["queriesHitTriggers"].is_boolean()) queriesHitTriggers = raw["queriesHitTriggers"].get<bool>();
        else Log::Error("project.json: /queriesHitTriggers: expected a bool, using true");
    }
    matrix_ = CollisionMatrix::FromProject();
    world_ = std::make_unique<b2World>(g);
    // The world keeps plain pointers to its listener and filter and does not own them, so
    // callbacks_ must stay alive for as long as the world may call it.
    callbacks_ = std::make_unique<Callbacks>(*this);
    world_->SetContactListener(callbacks_.get());
    world_->SetContactFilter(callbacks_.get());
    // The query buffers kept between calls start large enough for a stage's casts (the aim line
    // casts every step), so that they do not grow, one allocation now and then, in play.
    castFixtures_.reserve(64);
    castHits_.reserve(32);
    sweepHits_.reserve(32);
}

PhysicsSystem::~PhysicsSystem() {
    // Components that outlive the system (none in a normal shutdown) must not touch the world.
    for (Collider2D* c : colliders_) {
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->attached_ = nullptr;
        c->registered_ = false;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->body_ = nullptr;
        rb->registered_ = false;
    }
    world_->SetContactListener(nullptr);
    // Current() reads through last_ to compare engines, so a pointer to a destroyed system must
    // not stay there.
    if (last_ == this) last_ = nullptr;
}

// The last answer is kept and reused while the same engine is current; another engine causes a new
// lookup. Returns null when there is no current engine.
PhysicsSystem* PhysicsSystem::Current() {
    Engine* e = Engine::TryCurrent();
    if (!e) return nullptr;
    if (last_ && &last_->engine_ == e) return last_;
    last_ = e->GetSystem<PhysicsSystem>();
    return last_;
}

Vector2 PhysicsSystem::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsSystem::SetGravity(Vector2 g) {
    if (!PhysicsLimits::Usable(g)) {
        Log::Error("gravity ({}, {}) is not finite or beyond ±{:g}; kept as it was", g.x, g.y,
                   double(PhysicsLimits::Limit));
        return;
    }
    world_->SetGravity({g.x, g.y});
    // Box2D does not integrate sleeping bodies, so one at rest would ignore the new gravity until
    // something touched it.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

// Fixtures are picked by the layer they were last filtered with; an object whose layer has changed
// since then is handled by PreStep. Refilter has existing contacts judged again, and refiltered_
// makes the next FixedStep look for pairs that are now allowed.
void PhysicsSystem::SetLayerCollision(int a, int b, bool collide) {
    if (matrix_.Collides(a, b) == collide) return;
    matrix_.Set(a, b, collide);
    for (Collider2D* c : colliders_)
        if (c->fixture_ && (c->builtLayer_ == a || c->builtLayer_ == b)) c->fixture_->Refilter();
    refiltered_ = true;
}

// The pair is kept by id in both colliders, and both lists change together here, so looking in one
// of them is enough to spot a repeated call. Ignoring a collider against itself does nothing.
void PhysicsSystem::SetIgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    if (&a == &b) return;
    auto has = [](const Collider2D& c, uint64_t id) {
        return std::find(c.ignored_.begin(), c.ignored_.end(), id) != c.ignored_.end();
    };
    if (ignore) {
        if (has(a, b.id_)) return;
        a.ignored_.push_back(b.id_);
        b.ignored_.push_back(a.id_);
    } else {
        if (!has(a, b.id_)) return;
        std::erase(a.ignored_, b.id_);
        std::erase(b.ignored_, a.id_);
    }
    if (a.fixture_) a.fixture_->Refilter();
    if (b.fixture_) b.fixture_->Refilter();
    refiltered_ = true;
}

// ---------------------------------------------------------------------------------------------
// Registration and building

void PhysicsSystem::Register(Rigidbody2D& rb) {
    if (rb.registered_) return;
    rb.registered_ = true;
    bodies_.push_back(&rb);
    // The Box2D body is not made here but in the next Flush, which a query or a fixed step
    // triggers.
    pendingBuild_ = true;
    // Colliders below it that already exist move onto the new body.
    for (Collider2D* c : colliders_)
        if (c->transform().IsChildOf(rb.transform()) || &c->gameObject() == &rb.gameObject()) c->needsBuild_ = true;
}

void PhysicsSystem::Unregister(Rigidbody2D& rb) {
    if (!rb.registered_) return;
    rb.registered_ = false;
    std::erase(bodies_, &rb);
    if (rb.body_) {
        // The fixture pointers are cleared before DestroyBody frees the fixtures, otherwise
        // colliders would keep dangling ones. Each such collider is then rebuilt on the next body
        // above it or on a body of its own; rb is no longer registered, so BuildCollider passes it
        // over.
        for (Collider2D* c : colliders_) {
            if (c->attached_ != &rb) continue;
            c->fixture_ = nullptr;  // destroyed with the body
            c->attached_ = nullptr;
            c->needsBuild_ = true;
            pendingBuild_ = true;
        }
        world_->DestroyBody(rb.body_);
        rb.body_ = nullptr;
    }
}

void PhysicsSystem::Register(Collider2D& c) {
    if (c.registered_) return;
    c.registered_ = true;
    c.needsBuild_ = true;
    colliders_.push_back(&c);
    pendingBuild_ = true;
}

void PhysicsSystem::Unregister(Collider2D& c) {
    if (!c.registered_) return;
    c.registered_ = false;
    c.needsBuild_ = false;
    DestroyFixture(c);
    std::erase(colliders_, &c);
}

void PhysicsSystem::DestroyFixture(Collider2D& c) {
    if (c.fixture_) {
        b2Body* body = c.fixture_->GetBody();
        body->DestroyFixture(c.fixture_);  // ends its contacts (trigger exits are queued)
        c.fixture_ = nullptr;
        // Box2D recomputes the mass from the remaining fixtures when one is removed, which would
        // lose the mass set on the component.
        if (c.attached_ && body == c.attached_->body_) ApplyMass(body, c.attached_, c.attached_->driven_);
    }
    if (c.ownBody_) {
        world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }
    c.attached_ = nullptr;
    // The flag describes the collider's own body, now gone; a later one starts out static again.
    c.driven_ = false;
}

namespace {

/// One log line per object and kind of value, for a value that is not passed on to Box2D.
void Refused(const Component& c, const char* what, float x, float y) {
    Log::Error("'{}': {} ({}, {}) is not finite or beyond ±{:g}; the physics body keeps its last good value",
               c.gameObject().Path(), what, x, y, double(PhysicsLimits::Limit));
}

/// A transform moved by code to a place Box2D cannot take goes back to the last good pose of its
/// body (the log line says so); p and rot are then the restored pose.
void KeepUsablePose(Component& c, BodyPose& pose, Vector3& p, float& rot) {
    if (PhysicsLimits::Usable(p) && PhysicsLimits::Usable(rot)) return;
    Refused(c, "position/rotation", p.x, p.y);
    Transform& mt = c.transform();
    mt.SetPosition({pose.seenPosition.x, pose.seenPosition.y, PhysicsLimits::Usable(p.z) ? p.z : pose.seenPosition.z});
    mt.SetRotation(pose.seenRotation);
    // Read back rather than assumed: going through a parent transform can change the last digits,
    // and the pose record must hold exactly what the transform returns, or PreStep would see
    // another move.
    p = mt.position();
    rot = mt.rotation();
    pose.seenPosition = p;
    pose.seenRotation = rot;
}

}  // namespace

void PhysicsSystem::Flush() {
    if (!pendingBuild_) return;
    // Cleared before building, so that a component registered during the build leaves a new flush
    // pending.
    pendingBuild_ = false;
    // Bodies come first because BuildCollider attaches only to a component whose body exists; the
    // other way round, a collider would get a static body of its own.
    for (Rigidbody2D* rb : bodies_)
        if (!rb->body_) CreateBody(*rb);
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (colliders_[i]->needsBuild_) BuildCollider(*colliders_[i]);
}

void PhysicsSystem::CreateBody(Rigidbody2D& rb) {
    Transform& t = rb.transform();
    Vector3 p = t.position();
    float rot = t.rotation();
    // There is no earlier good pose to return to at this point, so the object goes to the origin
    // with no rotation, keeping its z if that is usable.
    if (!PhysicsLimits::Usable(p) || !PhysicsLimits::Usable(rot)) {
        Refused(rb, "position/rotation", p.x, rot);
        p = {0, 0, PhysicsLimits::Usable(p.z) ? p.z : 0.f};
        rot = 0;
        t.SetPosition(p);
        t.SetRotation(0);
    }
    if (!PhysicsLimits::Usable(rb.velocity) || !PhysicsLimits::Usable(rb.angularVelocity)) {
        Refused(rb, "velocity", rb.velocity.x, rb.velocity.y);
        rb.velocity = {};
        rb.angularVelocity = 0;
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(p.x, p.y);
    def.angle = rot * Mathf::Deg2Rad;
    rb.body_ = world_->CreateBody(&def);
    // Both sides are stored as they are, degrees for the transform and radians for the body, so
    // later checks can use exact equality without converting back.
    rb.pose_ = {p, rot, def.position.x, def.position.y, def.angle};
    rb.syncedVelocity_ = {};
    rb.syncedAngular_ = 0;
    rb.driven_ = false;
    ApplyBodyType(rb);
}

// Sets up a body that follows code instead of forces. It is dynamic in Box2D's terms because Box2D
// makes no contacts between two bodies that are both static or kinematic. Changing the type or the
// fixed rotation resets the mass, so callers apply the driven mass afterwards.
void PhysicsSystem::MakeDriven(b2Body* body) {
    body->SetType(b2_dynamicBody);
    body->SetGravityScale(0);
    body->SetSleepingAllowed(false);
    body->SetFixedRotation(true);
    body->SetBullet(false);
    body->GetUserData().pointer = 0;
}

// Used for a new body and again when bodyType changes. The order matters: Box2D ignores a velocity
// set on a static body, so the type comes first, and changing fixed rotation clears the spin, so
// the angular velocity comes after it.
void PhysicsSystem::ApplyBodyType(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    rb.builtType_ = rb.bodyType;
    switch (rb.bodyType) {
        case RigidbodyType2D::Dynamic:
            rb.driven_ = false;
            b->SetType(b2_dynamicBody);
            b->GetUserData().pointer = Callbacks::kSolverMoved;
            b->SetSleepingAllowed(true);
            b->SetGravityScale(rb.gravityScale);
            b->SetLinearDamping(rb.drag);
            b->SetAngularDamping(rb.angularDrag);
            b->SetFixedRotation(rb.fixedRotation);
            b->SetBullet(rb.isBullet);
            b->SetLinearVelocity({rb.velocity.x, rb.velocity.y});
            b->SetAngularVelocity(rb.angularVelocity * Mathf::Deg2Rad);
            break;
        case RigidbodyType2D::Kinematic:
            rb.driven_ = true;
            MakeDriven(b);
            break;
        // A static body stays a true Box2D static only until code moves its transform; PreStep
        // then turns it into a driven one.
        case RigidbodyType2D::Static:
            rb.driven_ = false;
            b->SetType(b2_staticBody);
            b->GetUserData().pointer = 0;
            break;
    }
    rb.syncedVelocity_ = rb.velocity;
    rb.syncedAngular_ = rb.angularVelocity;
    ApplyMass(b, &rb, rb.driven_);
}

// Sets the total mass while keeping the centre and the spread that the fixtures give. Driven
// bodies get kDrivenMass; others get the component's mass, or 1 if that is not positive or not
// usable. Does nothing unless the body is dynamic.
void PhysicsSystem::ApplyMass(b2Body* body, Rigidbody2D* rb, bool driven) {
    if (body->GetType() != b2_dynamicBody) return;
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    float want = driven ? kDrivenMass : (rb && rb->mass > 0 && PhysicsLimits::Usable(rb->mass) ? rb->mass : 1.f);
    // Inertia grows in proportion to mass: fixtures weighing 2 on a body that should weigh 6 have
    // their inertia tripled. A body without fixture mass has nothing to scale, and the test avoids
    // dividing by zero.
    if (md.mass > 0) md.I *= want / md.mass;
    md.mass = want;
    body->SetMassData(&md);
    // The component's own value is stored, not the one applied: with mass 0 the body weighs 1, yet
    // PreStep finds 0 equal to 0 and does not apply it again each step.
    if (rb) rb->builtMass_ = rb->mass;
}

// Replaces the collider's fixture: finds the body it belongs to, drops the old fixture, notes what
// the new one is built from, then checks the numbers and creates it. Several early returns leave
// the collider registered but without a fixture, so fixture_ may be null afterwards.
void PhysicsSystem::BuildCollider(Collider2D& c) {
    c.needsBuild_ = false;
    // Where it belongs: the nearest enabled body at or above its object, else its own body.
    Rigidbody2D* rb = nullptr;
    // Starts at the collider's own object and climbs. A body component that is not registered or
    // not built is passed over, and the search goes on above it.
    for (const Transform* t = &c.transform(); t && !rb; t = t->parent())
        if (auto* r = t->gameObject().GetComponent<Rigidbody2D>(); r && r->registered_ && r->body_) rb = r;
    // Keeping its own body across a rebuild also keeps pose_ and driven_, so a collider that code
    // has moved does not fall back to static.
    bool keepOwnBody = !rb && c.ownBody_;
    if (c.fixture_) {
        b2Body* body = c.fixture_->GetBody();
        body->DestroyFixture(c.fixture_);
        c.fixture_ = nullptr;
        // Only a body being left needs its mass set here; when the collider stays on the same one,
        // that happens after the new fixture is created.
        if (c.attached_ && c.attached_ != rb && body == c.attached_->body_)
            ApplyMass(body, c.attached_, c.attached_->driven_);
    }
    if (!keepOwnBody && c.ownBody_) {
        world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
        c.driven_ = false;
    }
    c.attached_ = rb;

    const Transform& t = c.transform();
    Collider2D::Shape s = c.LocalShape();
    // Noted before the early returns, so that PreStep compares shape, scale and trigger flag with
    // the latest attempt even if that attempt made no fixture.
    c.builtShape_ = s;
    c.builtScale_ = t.lossyScale();
    c.builtTrigger_ = c.isTrigger;
    c.builtLayer_ = c.gameObject().layer;
    if (!s.circle && s.count < 3) return;  // no geometry

    b2Body* body;
    Vector3 p = t.position();
    float rot = t.rotation();
    // The shape is checked both as written and after scaling, since a usable size times a usable
    // scale can still exceed the limit.
    if (!PhysicsLimits::Usable(p) || !PhysicsLimits::Usable(rot) || !ShapeUsable(s) ||
        !PhysicsLimits::Usable(c.builtScale_) || !ShapeUsable(s.Mapped(c.builtScale_, 0, {}))) {
        // Logged once per bad spell; a build that passes this check clears the flag.
        if (!c.refused_) {
            c.refused_ = true;
            Log::Error(
                "'{}': {} has a size, offset or placement that is not finite or beyond ±{:g}; it takes "
                "no part in physics",
                c.gameObject().Path(), c.GetTypeInfo().name, double(PhysicsLimits::Limit));
        }
        return;
    }
    c.refused_ = false;
    if (rb) {
        body = rb->body_;
        if (&rb->gameObject() == &c.gameObject()) {
            c.builtRelPosition_ = {};
            c.builtRelRotation_ = 0;
        } else {
            // Box2D bodies have no scale, so the offset is taken in the body's local frame and its
            // scale multiplied back in. With an unrotated body at x = 10 and scale 2, a collider
            // at x = 14 has local x 2, which becomes an offset of 4 world units.
            Vector3 lp = rb->transform().InverseTransformPoint(p);
            Vector3 rs = rb->transform().lossyScale();
            c.builtRelPosition_ = {lp.x * rs.x, lp.y * rs.y};
            c.builtRelRotation_ = rot - rb->transform().rotation();
        }
        s = s.Mapped(c.builtScale_, c.builtRelRotation_ * Mathf::Deg2Rad, c.builtRelPosition_);
    } else {
        // An own body that was kept is not moved here; PreStep compares the transform with pose_
        // and does that.
        if (!c.ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position.Set(p.x, p.y);
            def.angle = rot * Mathf::Deg2Rad;
            c.ownBody_ = world_->CreateBody(&def);
            c.pose_ = {p, rot, def.position.x, def.position.y, def.angle};
        }
        body = c.ownBody_;
        s = s.Mapped(c.builtScale_, 0, {});
    }

    if (!ShapeUsable(s)) {  // placed on its body beyond the limit
        if (!c.refused_) {
            c.refused_ = true;
            Log::Error("'{}': {} sits beyond ±{:g} on its body; it takes no part in physics", c.gameObject().Path(),
                       c.GetTypeInfo().name, double(PhysicsLimits::Limit));
        }
        return;
    }

    // These can live on the stack because CreateFixture makes its own copy of the shape.
    b2CircleShape circle;
    b2PolygonShape poly;
    b2FixtureDef fd;
    if (s.circle) {
        circle.m_p.Set(s.centre.x, s.centre.y);
        circle.m_radius = std::max(s.radius, 0.001f);
        fd.shape = &circle;
    } else {
        if (PolygonArea(s) < 1e-5f) {
            if (!c.warned_) {
                c.warned_ = true;
                Log::Warning("{} on '{}' has no area at its scale, using a 0.01 square", c.GetTypeInfo().name,
                             c.gameObject().name);
            }
            poly.SetAsBox(0.005f, 0.005f, {s.centre.x, s.centre.y}, 0);
        } else {
            // Eight is Box2D's usual vertex limit, and the loop relies on count not exceeding it.
            b2Vec2 v[8];
            for (int i = 0; i < s.count; ++i) v[i].Set(s.points[size_t(i)].x, s.points[size_t(i)].y);
            poly.Set(v, s.count);
        }
        fd.shape = &poly;
    }
    fd.isSensor = c.isTrigger;
    fd.friction = c.friction();
    fd.restitution = c.bounciness();
    // Density only sets how mass is shared between the fixtures by area; ApplyMass then scales the
    // total.
    fd.density = 1;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixture_ = body->CreateFixture(&fd);
    // Adding a fixture with density makes Box2D recompute the mass, so the wanted one is set
    // again.
    if (rb) ApplyMass(body, rb, rb->driven_);
    else if (c.driven_) ApplyMass(body, nullptr, true);
}

// ---------------------------------------------------------------------------------------------
// Stepping

void PhysicsSystem::FixedStep(float dt) {
    // The order is fixed: everything must be built before PreStep compares it, PreStep may itself
    // set refiltered_ and so runs before that test, and PostStep brings the transforms up to date
    // before trigger sweeps and delivery run.
    Flush();
    PreStep();
    if (refiltered_) {
        // Pairs allowed again meet in this step rather than the next (Box2D looks for new pairs
        // only at the end of a step). The manager is the world's own, not a constant.
        refiltered_ = false;
        const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
    }
    RecordSweeps();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    PostStep();
    SweepTriggers();
    Deliver();
}

// Carries what code changed since the last step into the world: first for the bodies, then for the
// colliders, whose placement is measured against those bodies.
void PhysicsSystem::PreStep() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D& rb = *bodies_[i];
        b2Body* b = rb.body_;
        if (!b) continue;
        // Done first because the branches below depend on driven_ and on the body's current Box2D
        // type.
        if (rb.bodyType != rb.builtType_) ApplyBodyType(rb);
        const Transform& t = rb.transform();
        Vector3 p = t.position();
        float rot = t.rotation();
        KeepUsablePose(rb, rb.pose_, p, rot);  // moved by code to nowhere: back to the last good place
        if (!PhysicsLimits::Usable(rb.velocity) || !PhysicsLimits::Usable(rb.angularVelocity)) {
            Refused(rb, "velocity", rb.velocity.x, rb.velocity.y);
            rb.velocity = rb.syncedVelocity_;
            rb.angularVelocity = rb.syncedAngular_;
        }
        if (!PhysicsLimits::Usable(rb.pendingForce_) || !PhysicsLimits::Usable(rb.pendingTorque_)) {
            Refused(rb, "force", rb.pendingForce_.x, rb.pendingForce_.y);
            rb.pendingForce_ = {};
            rb.pendingTorque_ = 0;
        }
        // PostStep stored the exact values the transform returned, so any difference comes from
        // outside the solver.
        if (p.x != rb.pose_.seenPosition.x || p.y != rb.pose_.seenPosition.y || rot != rb.pose_.seenRotation) {
            // Moved by code.
            if (b->GetType() == b2_staticBody) {
                rb.driven_ = true;
                MakeDriven(b);
                ApplyMass(b, &rb, true);
            }
            rb.pose_ = {p, rot, p.x, p.y, rot * Mathf::Deg2Rad};
            b->SetTransform({p.x, p.y}, rb.pose_.bodyAngle);
            b->SetAwake(true);
        } else if (rb.driven_) {
            b2Vec2 bp = b->GetPosition();
            if (bp.x != rb.pose_.bodyX || bp.y != rb.pose_.bodyY || b->GetAngle() != rb.pose_.bodyAngle)
                b->SetTransform({rb.pose_.bodyX, rb.pose_.bodyY}, rb.pose_.bodyAngle);
        }
        if (rb.bodyType == RigidbodyType2D::Dynamic) {
            if (!PhysicsLimits::Usable(rb.gravityScale) || !PhysicsLimits::Usable(rb.drag) ||
                !PhysicsLimits::Usable(rb.angularDrag) || !PhysicsLimits::Usable(rb.mass)) {
                // The body still holds the last accepted settings, so they are copied back into
                // the component.
                Refused(rb, "gravity scale/drag", rb.gravityScale, rb.drag);
                rb.gravityScale = b->GetGravityScale();
                rb.drag = b->GetLinearDamping();
                rb.angularDrag = b->GetAngularDamping();
                rb.mass = rb.builtMass_;
            }
            // Written only if code changed it since the last sync: setting a nonzero velocity
            // wakes a Box2D body, so writing it every step could keep bodies from sleeping.
            if (!(rb.velocity == rb.syncedVelocity_)) b->SetLinearVelocity({rb.velocity.x, rb.velocity.y});
            if (rb.angularVelocity != rb.syncedAngular_) b->SetAngularVelocity(rb.angularVelocity * Mathf::Deg2Rad);
            // Forces gathered since the last step act during this one only, hence the reset once
            // they are applied.
            if (rb.pendingForce_.x != 0 || rb.pendingForce_.y != 0) {
                b->ApplyForceToCenter({rb.pendingForce_.x, rb.pendingForce_.y}, true);
                rb.pendingForce_ = {};
            }
            if (rb.pendingTorque_ != 0) {
                b->ApplyTorque(rb.pendingTorque_, true);
                rb.pendingTorque_ = 0;
            }
            if (b->GetGravityScale() != rb.gravityScale) {
                b->SetGravityScale(rb.gravityScale);
                b->SetAwake(true);
            }
            if (b->GetLinearDamping() != rb.drag) b->SetLinearDamping(rb.drag);
            if (b->GetAngularDamping() != rb.angularDrag) b->SetAngularDamping(rb.angularDrag);
            if (b->IsBullet() != rb.isBullet) b->SetBullet(rb.isBullet);
            // Changing fixed rotation makes Box2D recompute the mass from density, so the mass is
            // applied again; that call covers a changed mass too, hence the else.
            if (b->IsFixedRotation() != rb.fixedRotation) {
                b->SetFixedRotation(rb.fixedRotation);
                ApplyMass(b, &rb, false);
            } else if (rb.mass != rb.builtMass_) {
                ApplyMass(b, &rb, false);
            }
        } else if (rb.driven_) {
            // A moved static body gets zero velocity, so it stays exactly where code put it; a
            // kinematic one travels at the component's velocity.
            bool kinematic = rb.bodyType == RigidbodyType2D::Kinematic;
            b->SetLinearVelocity(kinematic ? b2Vec2(rb.velocity.x, rb.velocity.y) : b2Vec2(0, 0));
            b->SetAngularVelocity(kinematic ? rb.angularVelocity * Mathf::Deg2Rad : 0.f);
        }
    }

    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D& c = *colliders_[i];
        const Transform& t = c.transform();
        // Shape, scale, trigger flag or placement on its body changed: a new fixture.
        bool rebuild =
            c.isTrigger != c.builtTrigger_ || !(t.lossyScale() == c.builtScale_) || !(c.LocalShape() == c.builtShape_);
        // Matters only for a collider on a different object from its body. The offset is
        // recomputed from world values each step and carries rounding noise, so it is compared
        // with a small tolerance instead of exactly.
        if (!rebuild && c.attached_ && &c.attached_->gameObject() != &c.gameObject()) {
            Vector3 lp = c.attached_->transform().InverseTransformPoint(t.position());
            Vector3 rs = c.attached_->transform().lossyScale();
            Vector2 rel{lp.x * rs.x, lp.y * rs.y};
            float rr = t.rotation() - c.attached_->transform().rotation();
            rebuild = std::fabs(rel.x - c.builtRelPosition_.x) > 1e-5f ||
                      std::fabs(rel.y - c.builtRelPosition_.y) > 1e-5f || std::fabs(rr - c.builtRelRotation_) > 1e-4f;
        }
        if (rebuild) BuildCollider(c);
        // A new layer needs no new fixture, only new filtering. After a rebuild builtLayer_ is
        // already current and this does nothing.
        if (c.fixture_ && c.gameObject().layer != c.builtLayer_) {
            c.builtLayer_ = c.gameObject().layer;
            c.fixture_->Refilter();
            refiltered_ = true;
        }
        b2Body* b = c.ownBody_;
        if (!b) continue;
        Vector3 p = t.position();
        float rot = t.rotation();
        KeepUsablePose(c, c.pose_, p, rot);
        if (p.x != c.pose_.seenPosition.x || p.y != c.pose_.seenPosition.y || rot != c.pose_.seenRotation) {
            // The first move by code turns the static body into a driven one, and it stays so for
            // as long as that body exists.
            if (!c.driven_) {
                c.driven_ = true;
                MakeDriven(b);
                ApplyMass(b, nullptr, true);
            }
            c.pose_ = {p, rot, p.x, p.y, rot * Mathf::Deg2Rad};
            b->SetTransform({p.x, p.y}, c.pose_.bodyAngle);
        } else if (c.driven_) {
            // The solver may have nudged the body off its place although the transform did not
            // move; the transform wins.
            b2Vec2 bp = b->GetPosition();
            if (bp.x != c.pose_.bodyX || bp.y != c.pose_.bodyY || b->GetAngle() != c.pose_.bodyAngle)
                b->SetTransform({c.pose_.bodyX, c.pose_.bodyY}, c.pose_.bodyAngle);
        }
        if (c.driven_) {
            b->SetLinearVelocity({0, 0});
            b->SetAngularVelocity(0);
        }
    }
}

// Copies the solver's results to the components. Only bodies that moved have their transform
// written, so one at rest leaves it untouched.
void PhysicsSystem::PostStep() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D& rb = *bodies_[i];
        b2Body* b = rb.body_;
        if (!b || rb.bodyType == RigidbodyType2D::Static) continue;
        b2Vec2 bp = b->GetPosition();
        float angle = b->GetAngle();
        if (bp.x != rb.pose_.bodyX || bp.y != rb.pose_.bodyY || angle != rb.pose_.bodyAngle) {
            Transform& t = rb.transform();
            if (bp.x != rb.pose_.bodyX || bp.y != rb.pose_.bodyY) t.SetPosition({bp.x, bp.y, t.position().z});
            if (angle != rb.pose_.bodyAngle) t.SetRotation(angle * Mathf::Rad2Deg);
            // Stores what the transform now returns, which may differ slightly from bp and angle
            // when there is a parent; storing the Box2D values instead would make PreStep mistake
            // the difference for a move by code.
            rb.pose_ = {t.position(), t.rotation(), bp.x, bp.y, angle};
        }
        if (rb.bodyType == RigidbodyType2D::Dynamic) {
            b2Vec2 v = b->GetLinearVelocity();
            // The synced copy is set together with the public value, so the next PreStep writes a
            // velocity back only if code has changed it.
            rb.velocity = rb.syncedVelocity_ = {v.x, v.y};
            rb.angularVelocity = rb.syncedAngular_ = b->GetAngularVelocity() * Mathf::Rad2Deg;
        }
    }
}

}  // namespace engine
