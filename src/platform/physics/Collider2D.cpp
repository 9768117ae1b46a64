/*
 * Turns a collider's local outline into world space, answers point queries against it, and tells
 * the current physics system when the collider comes and goes. Derived types supply LocalShape;
 * WorldShape maps it by the transform's scale, rotation and position. ClosestPoint and
 * OverlapPoint rebuild that shape on every call, so they follow the transform rather than the
 * simulated body.
 */
#include "platform/physics/Collider2D.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Reflector.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PointDistance.h"
#include "platform/physics/Rigidbody2D.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
uint64_t g_nextColliderId = 1;

// Distance from `p` to the core of `shape` (polygon skin and circle radius excluded).
b2DistanceOutput CoreDistance(const Collider2D::Shape& s, Vector2 p) {
    // The proxy keeps a pointer to the vertices it is given, so `verts` and `centre` must outlive
    // the distance call. A polygon may have at most 8 points.
    b2DistanceProxy a;
    b2Vec2 verts[8];
    b2Vec2 centre(s.centre.x, s.centre.y);
    if (s.circle) {
        a.Set(&centre, 1, 0);
    } else {
        for (int i = 0; i < s.count; ++i) verts[i].Set(s.points[size_t(i)].x, s.points[size_t(i)].y);
        a.Set(verts, s.count, 0);
    }
    b2Transform identity;
    identity.SetIdentity();
    return PointDistance::To(a, identity, b2Vec2(p.x, p.y));
}
}  // namespace

bool Collider2D::Shape::operator==(const Shape& o) const {
    if (circle != o.circle || count != o.count || !(centre == o.centre) || radius != o.radius) return false;
    for (int i = 0; i < count; ++i)
        if (!(points[size_t(i)] == o.points[size_t(i)])) return false;
    return true;
}

ENGINE_REGISTER_COMPONENT(Collider2D)

Collider2D::Shape Collider2D::LocalShape() const { return {}; }

Collider2D::Collider2D() : id_(g_nextColliderId++) {}

// A copy takes its own id and does not carry over `registered_` or `attached_`; it has to be
// registered for itself.
Collider2D::Collider2D(const Collider2D& o)
    : Component(o),
      offset(o.offset),
      isTrigger(o.isTrigger),
      sharedMaterial(o.sharedMaterial),
      id_(g_nextColliderId++) {}

Collider2D::~Collider2D() {
    // Covers a collider destroyed while still registered, so the system keeps no pointer to it.
    if (registered_)
        if (auto* s = PhysicsSystem::Current()) s->Unregister(*this);
}

void Collider2D::OnEnable() {
    if (gameObject().isTemplate()) return;
    if (auto* s = PhysicsSystem::Current()) s->Register(*this);
}

void Collider2D::OnDisable() {
    if (!registered_) return;
    if (auto* s = PhysicsSystem::Current()) s->Unregister(*this);
}

float Collider2D::friction() const {
    if (sharedMaterial) return sharedMaterial->friction;
    if (attached_ && attached_->sharedMaterial) return attached_->sharedMaterial->friction;
    return PhysicsMaterial2D::kDefaultFriction;
}

float Collider2D::bounciness() const {
    if (sharedMaterial) return sharedMaterial->bounciness;
    if (attached_ && attached_->sharedMaterial) return attached_->sharedMaterial->bounciness;
    return 0;
}

// Scales first, then rotates, then moves: (1, 0) with scale (2, 1), a quarter turn and offset (3,
// 0) goes to (2, 0), (0, 2), (3, 2). A circle stays a circle under uneven scale, and the absolute
// values keep a mirrored radius positive.
Collider2D::Shape Collider2D::Shape::Mapped(Vector3 scale, float angle, Vector2 offset) const {
    Shape s = *this;
    float c = std::cos(angle), sn = std::sin(angle);
    auto map = [&](Vector2 v) {
        Vector2 q{v.x * scale.x, v.y * scale.y};
        return Vector2{q.x * c - q.y * sn + offset.x, q.x * sn + q.y * c + offset.y};
    };
    s.centre = map(s.centre);
    s.radius *= std::max(std::fabs(scale.x), std::fabs(scale.y));
    for (int i = 0; i < s.count; ++i) s.points[size_t(i)] = map(s.points[size_t(i)]);
    return s;
}

Collider2D::Shape Collider2D::WorldShape() const {
    const Transform& t = transform();
    Vector3 p = t.position();
    return LocalShape().Mapped(t.lossyScale(), t.rotation() * Mathf::Deg2Rad, {p.x, p.y});
}

Vector2 Collider2D::ClosestPoint(Vector2 point) const {
    Shape s = WorldShape();
    if (s.circle) {
        Vector2 d = point - s.centre;
        float m = d.magnitude();
        // Also catches a point on the centre, where m is 0 and the division below would break.
        if (m <= s.radius) return point;
        return s.centre + d * (s.radius / m);
    }
    if (s.count < 3) return point;
    b2DistanceOutput out = CoreDistance(s, point);
    if (out.distance <= 0) return point;
    return {out.pointA.x, out.pointA.y};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    Shape s = WorldShape();
    if (s.circle) return (point - s.centre).sqrMagnitude() <= s.radius * s.radius;
    // Fewer than three points enclose no area, so nothing overlaps them.
    if (s.count < 3) return false;
    return CoreDistance(s, point).distance <= 0;
}

void Collider2D::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("offset", offset);
    r.Field("isTrigger", isTrigger);
    r.Field("sharedMaterial", sharedMaterial);
}

}  // namespace engine
