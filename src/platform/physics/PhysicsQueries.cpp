/*
 * Answers ray casts and circle overlaps from the Box2D world. Both queries run Flush first, refuse
 * unusable numbers with a log line, and then let Box2D's tree hand candidate fixtures to a local
 * callback that drops triggers and layers the caller did not ask for. Flush builds waiting
 * fixtures but does not push moved transforms, so an existing body is found where its Box2D body
 * stands, not where code has put its transform since the last step.
 */
#include "platform/physics/PhysicsCallbacks.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsLimits.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

// Queries: ray casts and circle overlaps against the built fixtures.

namespace engine {
namespace {

/// Rays longer than this are cut (an infinite ray has no end point).
constexpr float kLongestRay = 1e5f;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Queries

RaycastHit2D PhysicsSystem::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    Flush();
    RaycastHit2D hit;
    if (!PhysicsLimits::Usable(origin) || !std::isfinite(direction.x) || !std::isfinite(direction.y) ||
        std::isnan(distance)) {
        Log::Error("Raycast from ({}, {}) towards ({}, {}) is not finite or beyond ±{:g}; it hits nothing", origin.x,
                   origin.y, direction.x, direction.y, double(PhysicsLimits::Limit));
        return hit;
    }
    Vector2 d = direction.normalized();
    // Zero or negative distance, or a direction without length, is a quiet miss. An infinite
    // distance passes and is cut to kLongestRay below.
    if (!(distance > 0) || !std::isfinite(d.x) || !std::isfinite(d.y) || d.sqrMagnitude() == 0) return hit;
    distance = std::min(distance, kLongestRay);
    struct Cast final : b2RayCastCallback {
        uint32_t mask;
        bool triggers;
        b2Fixture* best = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
            // Returning -1 makes Box2D skip this fixture and leave the ray at its present length.
            if (f->IsSensor() && !triggers) return -1;
            // Bit n of the mask stands for layer n: mask 8 accepts layer 3, as (8 >> 3) & 1 is 1.
            if (!((mask >> unsigned(Callbacks::ColliderOf(f)->gameObject().layer)) & 1u)) return -1;
            if (fr <= fraction) {
                best = f;
                point = p;
                normal = n;
                fraction = fr;
            }
            // Fixtures arrive in no set order. Returning the fraction cuts the ray at this hit, so
            // what follows can only be as near or nearer.
            return fr;
        }
    } cast;
    cast.mask = uint32_t(layerMask);
    cast.triggers = queriesHitTriggers;
    b2Vec2 p1(origin.x, origin.y);
    b2Vec2 p2(origin.x + d.x * distance, origin.y + d.y * distance);
    world_->RayCast(&cast, p1, p2);
    if (!cast.best) return hit;
    hit.collider = Callbacks::ColliderOf(cast.best);
    hit.point = {cast.point.x, cast.point.y};
    hit.normal = {cast.normal.x, cast.normal.y};
    hit.fraction = cast.fraction;
    // d has length 1, so a fraction of 0.25 on a ray of 10 is a distance of 2.5.
    hit.distance = cast.fraction * distance;
    return hit;
}

// Hits are appended; what out already holds stays.
void PhysicsSystem::OverlapCircle(Vector2 centre, float radius, int layerMask, std::vector<Collider2D*>& out) {
    Flush();
    if (!PhysicsLimits::Usable(centre) || !PhysicsLimits::Usable(radius)) {
        Log::Error("OverlapCircle at ({}, {}) radius {} is not finite or beyond ±{:g}; it finds nothing", centre.x,
                   centre.y, radius, double(PhysicsLimits::Limit));
        return;
    }
    struct Query final : b2QueryCallback {
        uint32_t mask;
        bool triggers;
        b2Vec2 c;
        float r;
        std::vector<Collider2D*>* out;
        bool ReportFixture(b2Fixture* f) override {
            if (f->IsSensor() && !triggers) return true;
            Collider2D* col = Callbacks::ColliderOf(f);
            if (!((mask >> unsigned(col->gameObject().layer)) & 1u)) return true;
            const b2Transform& xf = f->GetBody()->GetTransform();
            const b2Shape* s = f->GetShape();
            // Distance is measured between bare cores with useRadii off, and the radii are added
            // here. A query of radius 1 against a circle of 0.5 hits up to 1.5 between centres.
            float reach = r;
            b2DistanceProxy a, b;
            if (s->GetType() == b2Shape::e_circle) {
                auto* cs = static_cast<const b2CircleShape*>(s);
                a.Set(&cs->m_p, 1, 0);
                reach += cs->m_radius;
            } else {
                auto* ps = static_cast<const b2PolygonShape*>(s);
                a.Set(ps->m_vertices, ps->m_count, 0);
            }
            b.Set(&c, 1, 0);
            b2DistanceInput in;
            in.proxyA = a;
            in.proxyB = b;
            in.transformA = xf;
            in.transformB.SetIdentity();
            in.useRadii = false;
            b2SimplexCache cache;
            // b2Distance reads the cache as a starting guess, so the count must be zero for a
            // first call.
            cache.count = 0;
            b2DistanceOutput o;
            b2Distance(&o, &cache, &in);
            if (o.distance <= reach + 1e-5f) out->push_back(col);
            return true;
        }
    } q;
    q.mask = uint32_t(layerMask);
    q.triggers = queriesHitTriggers;
    q.c.Set(centre.x, centre.y);
    q.r = std::max(radius, 0.f);
    q.out = &out;
    // The box only gathers candidates, whose tree boxes are larger than their shapes;
    // ReportFixture makes the exact test.
    b2AABB box;
    box.lowerBound.Set(centre.x - q.r, centre.y - q.r);
    box.upperBound.Set(centre.x + q.r, centre.y + q.r);
    world_->QueryAABB(&q, box);
}

}  // namespace engine
