#include "platform/physics/PhysicsCallbacks.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

// Contacts: what Box2D reports during the step, queued, then delivered to the components of both
// objects after it.

namespace engine {
namespace {

bool Receives(const GameObject& go) { return go.activeInHierarchy() && !go.destroyPending(); }

}  // namespace

// Box2D keeps a fixture's user data as an integer; the physics system stores the collider there.
Collider2D* PhysicsSystem::Callbacks::ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
}

bool PhysicsSystem::Callbacks::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = Callbacks::ColliderOf(fa);
    Collider2D* b = Callbacks::ColliderOf(fb);
    if (!system.matrix_.Collides(a->gameObject().layer, b->gameObject().layer)) return false;
    const auto& ig = a->ignored_.size() <= b->ignored_.size() ? a->ignored_ : b->ignored_;
    uint64_t other = &ig == &a->ignored_ ? b->id_ : a->id_;
    return ig.empty() || std::find(ig.begin(), ig.end(), other) == ig.end();
}

void PhysicsSystem::Callbacks::BeginContact(b2Contact* contact) { Queue(contact, true); }
void PhysicsSystem::Callbacks::EndContact(b2Contact* contact) {
    // Only triggers have an exit callback.
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) Queue(contact, false);
}

void PhysicsSystem::Callbacks::PreSolve(b2Contact* contact, const b2Manifold*) {
    b2Body* a = contact->GetFixtureA()->GetBody();
    b2Body* b = contact->GetFixtureB()->GetBody();
    if (a->GetUserData().pointer != Callbacks::kSolverMoved && b->GetUserData().pointer != Callbacks::kSolverMoved)
        contact->SetEnabled(false);
}

void PhysicsSystem::Callbacks::Queue(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    ContactEvent e;
    e.a = Callbacks::ColliderOf(fa);
    e.b = Callbacks::ColliderOf(fb);
    e.begin = begin;
    e.trigger = fa->IsSensor() || fb->IsSensor();
    if (begin && !e.trigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        e.pointCount = contact->GetManifold()->pointCount;
        for (int i = 0; i < e.pointCount && i < 2; ++i) {
            e.points[i] = wm.points[i];
            e.separations[i] = wm.separations[i];
        }
        e.normal = wm.normal;
        e.velocityBA = fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity();
    }
    system.events_.push_back(std::move(e));
}

// ---------------------------------------------------------------------------------------------
// Continuous triggers: Box2D tests a trigger's overlaps at the step's positions only, so a round
// that moves farther than its width in one step can pass over a corner without touching it at
// either end. Its circles are swept from the start of the step to its end.

void PhysicsSystem::RecordSweeps() {
    sweeps_.clear();
    for (Rigidbody2D* rb : bodies_) {
        if (!rb || !rb->continuousTriggers || !rb->body_ || rb->body_->GetType() != b2_dynamicBody) continue;
        const b2Vec2 p = rb->body_->GetPosition();
        sweeps_.push_back({rb, p.x, p.y, rb->body_->GetAngle()});
    }
}

void PhysicsSystem::SweepTriggers() {
    std::vector<ContactEvent>& swept = swept_;
    std::vector<RaycastHit2D>& hits = sweepHits_;
    swept.clear();
    for (const Sweep& s : sweeps_) {
        b2Body* body = s.rb->body_;
        if (!body) continue;
        b2Transform before;
        before.Set({s.x, s.y}, s.angle);
        const b2Transform& after = body->GetTransform();
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (!f->IsSensor() || f->GetShape()->GetType() != b2Shape::e_circle) continue;
            const auto* circle = static_cast<const b2CircleShape*>(f->GetShape());
            const b2Vec2 from = b2Mul(before, circle->m_p);
            const b2Vec2 move = b2Mul(after, circle->m_p) - from;
            const float length = move.Length();
            if (length < b2_linearSlop) continue;
            Collider2D* self = Callbacks::ColliderOf(f);
            CircleCast({from.x, from.y}, circle->m_radius, {move.x, move.y}, length,
                       int(matrix_.Mask(self->gameObject().layer)), true, true, hits);
            for (const RaycastHit2D& h : hits) {
                Collider2D* other = h.collider.get();
                b2Fixture* g = other ? other->fixture_ : nullptr;
                if (!g || g->GetBody() == body || !callbacks_->ShouldCollide(f, g)) continue;
                // What touches at either end of the step, Box2D reports itself.
                const b2Transform& at = g->GetBody()->GetTransform();
                if (b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, before, at) ||
                    b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, after, at))
                    continue;
                ContactEvent e;
                e.a = self;
                e.b = other;
                e.trigger = true;
                swept.push_back(e);
                e.begin = false;
                swept.push_back(e);
            }
        }
    }
    sweeps_.clear();
    // They happened during the step, before what touches at its end.
    if (!swept.empty()) events_.insert(events_.begin(), swept.begin(), swept.end());
}

// ---------------------------------------------------------------------------------------------
// Delivery

void PhysicsSystem::Deliver() {
    if (delivering_) return;
    delivering_ = true;
    // Handlers may switch colliders off, which queues more events (trigger exits): deliver
    // those in the same pass.
    for (size_t i = 0; i < events_.size(); ++i) {
        ContactEvent e = events_[i];
        Collider2D* a = e.a.get();
        Collider2D* b = e.b.get();
        if (!a || !b) continue;
        // A contact that began between two live colliders is told to both sides, also when the
        // first side's handler removes or switches off the other (a shot that blows up a barrel
        // still learns that it hit it; a tank still hears of the shot that ended on it).
        if (e.begin && (!a->isActiveAndEnabled() || !b->isActiveAndEnabled())) continue;
        DeliverSide(*a, *b, e, true);
        if ((a = e.a.get()) && (b = e.b.get())) DeliverSide(*b, *a, e, false);
    }
    events_.clear();
    delivering_ = false;
}

void PhysicsSystem::DeliverSide(Collider2D& self, Collider2D& other, const ContactEvent& e, bool selfIsA) {
    GameObject& go = self.gameObject();
    Send(go, self, other, e, selfIsA);
    Rigidbody2D* rb = self.attachedRigidbody();
    if (rb && &rb->gameObject() != &go) Send(rb->gameObject(), self, other, e, selfIsA);
}

void PhysicsSystem::Send(GameObject& go, Collider2D& self, Collider2D& other, const ContactEvent& e, bool selfIsA) {
    if (!Receives(go)) return;
    receivers_.clear();
    for (auto& c : go.components()) receivers_.push_back(c.get());
    std::vector<Component*> list;
    list.swap(receivers_);  // handlers never re-enter, but keep the buffer safe if they did
    if (e.trigger) {
        for (Component* c : list) {
            if (c->destroyPending() || !Receives(go)) continue;
            if (e.begin) Engine::Guard(*c, "OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(other); });
            else Engine::Guard(*c, "OnTriggerExit2D", [&] { c->OnTriggerExit2D(other); });
        }
    } else if (e.begin) {
        Collision2D col;
        col.collider = &other;
        col.otherCollider = &self;
        col.rigidbody = other.attachedRigidbody();
        col.otherRigidbody = self.attachedRigidbody();
        float sign = selfIsA ? -1.f : 1.f;  // the normal points towards the receiver
        for (int i = 0; i < e.pointCount; ++i)
            col.contacts.push_back(
                {{e.points[i].x, e.points[i].y}, {e.normal.x * sign, e.normal.y * sign}, e.separations[i]});
        col.relativeVelocity =
            selfIsA ? Vector2{e.velocityBA.x, e.velocityBA.y} : Vector2{-e.velocityBA.x, -e.velocityBA.y};
        for (Component* c : list) {
            if (c->destroyPending() || !Receives(go)) continue;
            Engine::Guard(*c, "OnCollisionEnter2D", [&] { c->OnCollisionEnter2D(col); });
        }
    }
    list.clear();
    receivers_.swap(list);
}

}  // namespace engine
