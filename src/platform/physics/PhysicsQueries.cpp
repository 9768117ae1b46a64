#include "platform/physics/PhysicsCallbacks.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/PointDistance.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <limits>

// Queries: ray casts, circle casts and circle overlaps against the built fixtures.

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
    if (!(distance > 0) || !std::isfinite(d.x) || !std::isfinite(d.y) || d.sqrMagnitude() == 0) return hit;
    distance = std::min(distance, kLongestRay);
    struct Cast final : b2RayCastCallback {
        uint32_t mask;
        bool triggers;
        b2Fixture* best = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
            if (f->IsSensor() && !triggers) return -1;
            if (!((mask >> unsigned(Callbacks::ColliderOf(f)->gameObject().layer)) & 1u)) return -1;
            if (fr <= fraction) {
                best = f;
                point = p;
                normal = n;
                fraction = fr;
            }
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
    hit.distance = cast.fraction * distance;
    hit.centroid = hit.point;
    return hit;
}

void PhysicsSystem::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask, bool all,
                               bool triggers, std::vector<RaycastHit2D>& out, CastFilter filter, void* context) {
    Flush();
    out.clear();
    if (!PhysicsLimits::Usable(origin) || !PhysicsLimits::Usable(radius) || !std::isfinite(direction.x) ||
        !std::isfinite(direction.y) || std::isnan(distance)) {
        Log::Error("CircleCast from ({}, {}) radius {} towards ({}, {}) is not finite or beyond ±{:g}; it hits nothing",
                   origin.x, origin.y, radius, direction.x, direction.y, double(PhysicsLimits::Limit));
        return;
    }
    const Vector2 d = direction.normalized();
    if (!(distance > 0) || !std::isfinite(d.x) || !std::isfinite(d.y) || d.sqrMagnitude() == 0) return;
    distance = std::min(distance, kLongestRay);
    radius = std::max(radius, 0.f);
    // Box2D's cast stops short of touching by one polygon skin: the moving circle carries that skin,
    // so the cast ends where a contact of a body of `radius` begins (both radii, skin included).
    const float castRadius = radius + b2_polygonRadius;
    const b2Vec2 start(origin.x, origin.y);
    const b2Vec2 translation(d.x * distance, d.y * distance);
    const b2Vec2 centre(0, 0);
    b2Transform at;
    at.Set(start, 0);

    // One fixture: where the circle first touches it along the whole cast, if it does.
    const auto castAt = [&](b2Fixture* f, RaycastHit2D& hit) {
        const b2Shape* shape = f->GetShape();
        const b2Transform& xf = f->GetBody()->GetTransform();
        // A circle collider's radius belongs to its surface; a polygon's skin does not (its drawn
        // face is its core, as for a ray).
        const float surface = shape->GetType() == b2Shape::e_circle ? shape->m_radius : 0.f;
        const float reach = shape->m_radius + radius;  // centre distance to the core at first touch
        b2ShapeCastInput in;
        in.proxyA.Set(shape, 0);
        in.proxyB.Set(&centre, 1, castRadius);
        in.transformA = xf;
        in.transformB = at;
        in.translationB = translation;
        b2ShapeCastOutput cast;
        float lambda = 0;
        if (b2ShapeCast(&cast, &in)) {
            lambda = cast.lambda;
        } else {
            // A miss, or a circle already touching at the start: that counts only when it moves in.
            b2DistanceInput di;
            di.proxyA.Set(shape, 0);
            di.proxyB.Set(&centre, 1, 0);
            di.transformA = xf;
            di.transformB = at;
            di.useRadii = false;
            b2SimplexCache cache;
            cache.count = 0;
            b2DistanceOutput o;
            b2Distance(&o, &cache, &di);
            if (o.distance > reach + b2_linearSlop) return false;
        }
        hit.collider = Callbacks::ColliderOf(f);
        hit.fraction = lambda;
        hit.distance = lambda * distance;
        hit.centroid = origin + d * hit.distance;
        // The touched surface point and its normal, from the core's closest point to that centre.
        const b2Vec2 c(hit.centroid.x, hit.centroid.y);
        b2DistanceProxy proxy;
        proxy.Set(shape, 0);
        const b2DistanceOutput o = PointDistance::To(proxy, xf, c);
        b2Vec2 n = c - o.pointA;
        const bool inside = n.Normalize() < b2_epsilon;
        if (inside) n.Set(-d.x, -d.y);  // the centre inside the core: face the cast
        // Touching at the start counts only when the circle moves into the collider.
        if (!inside && hit.distance <= b2_linearSlop && n.x * d.x + n.y * d.y >= 0) return false;
        hit.normal = {n.x, n.y};
        hit.point = {o.pointA.x + n.x * surface, o.pointA.y + n.y * surface};
        return true;
    };

    struct Query final : b2QueryCallback {
        uint32_t mask;
        bool triggers;
        std::vector<b2Fixture*>* found;
        bool ReportFixture(b2Fixture* f) override {
            if (f->IsSensor() && !triggers) return true;
            if (!((mask >> unsigned(Callbacks::ColliderOf(f)->gameObject().layer)) & 1u)) return true;
            if (std::find(found->begin(), found->end(), f) == found->end()) found->push_back(f);
            return true;
        }
    } q;
    q.mask = uint32_t(layerMask);
    q.triggers = triggers;
    q.found = &castFixtures_;
    castFixtures_.clear();

    // The path is looked over in pieces, nearest first, so that a long cast meets only what lies
    // near it (one box around a long slanted path would take in most of the field), and a search
    // for the first hit ends at the piece that holds it.
    constexpr float kPiece = 2;
    const float reachOut = castRadius + b2_linearSlop;
    float best = std::numeric_limits<float>::infinity();
    size_t tested = 0;
    for (float from = 0; from < distance; from += kPiece) {
        const float to = std::min(distance, from + kPiece);
        const b2Vec2 a = start + (from / distance) * translation, b = start + (to / distance) * translation;
        b2AABB box;
        box.lowerBound.Set(std::min(a.x, b.x) - reachOut, std::min(a.y, b.y) - reachOut);
        box.upperBound.Set(std::max(a.x, b.x) + reachOut, std::max(a.y, b.y) + reachOut);
        world_->QueryAABB(&q, box);
        for (; tested < castFixtures_.size(); ++tested) {
            RaycastHit2D hit;
            if (!castAt(castFixtures_[tested], hit)) continue;
            if (filter && !filter(*hit.collider, context)) continue;
            out.push_back(hit);
            best = std::min(best, hit.distance);
        }
        // Whatever is touched before the end of this piece lies in its box or an earlier one.
        if (!all && best <= to) break;
    }
    // Nearest first (insertion sort: a few hits, and no buffer to allocate).
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j].distance < out[j - 1].distance; --j) std::swap(out[j], out[j - 1]);
    // One hit per collider (a polygon may be several fixtures): its nearest.
    size_t kept = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        bool seen = false;
        for (size_t k = 0; k < kept && !seen; ++k) seen = out[k].collider.get() == out[i].collider.get();
        if (!seen) out[kept++] = out[i];
        if (!all && kept == 1) break;
    }
    out.resize(kept);
}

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
            float reach = r;
            b2DistanceProxy a;
            if (s->GetType() == b2Shape::e_circle) {
                auto* cs = static_cast<const b2CircleShape*>(s);
                a.Set(&cs->m_p, 1, 0);
                reach += cs->m_radius;
            } else {
                auto* ps = static_cast<const b2PolygonShape*>(s);
                a.Set(ps->m_vertices, ps->m_count, 0);
            }
            const b2DistanceOutput o = PointDistance::To(a, xf, c);
            if (o.distance <= reach + 1e-5f) out->push_back(col);
            return true;
        }
    } q;
    q.mask = uint32_t(layerMask);
    q.triggers = queriesHitTriggers;
    q.c.Set(centre.x, centre.y);
    q.r = std::max(radius, 0.f);
    q.out = &out;
    b2AABB box;
    box.lowerBound.Set(centre.x - q.r, centre.y - q.r);
    box.upperBound.Set(centre.x + q.r, centre.y + q.r);
    world_->QueryAABB(&q, box);
}

}  // namespace engine
