/*
 * Predicts the path of the next round and draws it. In each physics step Recompute picks the
 * round, derives the cast's radius and layers from it, and lets Trace add one point per cast, with
 * RuleFor deciding whether a collider stops, bends or passes the line. Trace works on the shared
 * members ray and hit: ray must be set before it, and both must be saved around a second trace.
 * The rules mirror Bullet::Contact, so a change to one calls for the same change to the other.
 */
#include "turret/Laser.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/LineRenderer.h"
#include "turret/SpawnButtonManager.h"
#include "turret/Turret.h"
#include "turret/TurretData.h"

#include <algorithm>
#include <cmath>

namespace tankrank {

ENGINE_REGISTER_COMPONENT(Laser)

void Laser::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("reflections", reflections);
    r.Field("maxLength", maxLength);
    r.Field("layerMask", layerMask);
    r.Field("turretData", turretData);
    r.Field("reboundGuide", reboundGuide);
    r.Operation("EnableLine", &Laser::EnableLine);
}

void Laser::Awake() {
    lineRenderer = GetComponent<engine::LineRenderer>();
    turret_ = GetComponent<Turret>();
    // Hides the line at the start; it has to follow the lookup of the renderer above.
    EnableLine(false);
}

void Laser::Start() {
    // Looked up once; if no bar is found here, no rebound guide is traced.
    bar_ = engine::FindObjectOfType<SpawnButtonManager>();
    // The points of the line and of the guide, at most one per cast and the start: kept from the
    // start at their largest, so that a line that bends once more than before allocates nothing.
    const size_t most = size_t(std::max(0, reflections)) + 2;
    // With reflections at 3 this is room for 5 points. A negative setting counts as 0, as it would
    // otherwise turn into a huge unsigned size.
    points_.reserve(most);
    guidePoints_.reserve(most);
    if (lineRenderer) lineRenderer->positions.reserve(most);
    if (reboundGuide) reboundGuide->positions.reserve(most);
}

void Laser::EnableLine(bool isShow) {
    if (lineRenderer) lineRenderer->SetEnabled(isShow);
    ShowGuide(isShow);
}

void Laser::ShowGuide(bool show) {
    // One point makes no segment, so the guide stays hidden until it has two. Recompute asks again
    // after refilling it.
    if (reboundGuide) reboundGuide->SetEnabled(show && reboundGuide->positionCount() >= 2);
}

void Laser::FixedUpdate() { Recompute(); }

TurretData* Laser::Round() const {
    // The component's own field wins over the turret's data.
    if (turretData) return turretData.get();
    return turret_ ? turret_->turretData.get() : nullptr;
}

float Laser::RoundRadius() const {
    const TurretData* round = Round();
    if (!round || !round->bulletPrefab) return 0;
    const auto* circle = round->bulletPrefab->GetComponent<engine::CircleCollider2D>();
    if (!circle) return 0;
    const engine::Vector3 s = round->bulletPrefab->transform.localScale;
    // The larger axis counts and mirroring is ignored: radius 0.2 at scale (2, -3) gives 0.6.
    return circle->radius * std::max(std::abs(s.x), std::abs(s.y));
}

Laser::Meets Laser::RuleFor(const engine::Collider2D& other) const {
    const TurretData* round = Round();
    if (round && round->bulletData) return RuleFor(other, *round->bulletData);
    return other.gameObject().CompareTag("Obstacle") ? Meets::Rebounds : Meets::Stops;
}

Laser::Meets Laser::RuleFor(const engine::Collider2D& other, const BulletData& data) {
    const engine::GameObject& c = other.gameObject();
    // The contact rules of Bullet, seen from the line.
    switch (data.bulletType) {
        case BulletType::ReflectBullet:
            // It rebounds physically, so only from a solid obstacle.
            if (c.CompareTag("Obstacle")) return other.isTrigger ? Meets::Passes : Meets::Rebounds;
            return Meets::Stops;
        // Matches Contact, where an explosive round without a radius flies on.
        case BulletType::Explosion: return data.splashRange > 0 ? Meets::Stops : Meets::Passes;
        case BulletType::Penetrate: return Meets::Passes;
        case BulletType::TankOnly: return c.CompareTag("Enemy") ? Meets::Stops : Meets::Passes;
        case BulletType::SingleHit:
        case BulletType::StopTank:
        case BulletType::SlowTank: return Meets::Stops;
    }
    // Reached only when the type holds a number outside the enum, which stored data could contain.
    return Meets::Stops;
}

Laser::Meets Laser::Trace(const BulletData* data, float radius, int mask, float remaining, int casts,
                          std::vector<engine::Vector3>& points, float& left, int& castsLeft) {
    // What the cast may stop at: not the turret's own tank, nor what the round flies through.
    struct Context {
        const Laser* self;
        const BulletData* data;
    } context{this, data};
    // Captures nothing; the laser and the round arrive through the context pointer handed to the
    // cast.
    const auto stopsOrRebounds = [](const engine::Collider2D& c, void* p) {
        const auto& [self, round] = *static_cast<const Context*>(p);
        if (self->turret_)
            for (const auto& t : self->turret_->tankColliders)
                if (t.get() == &c) return false;
        return RuleFor(c, *round) != Meets::Passes;
    };
    Meets meets = Meets::Stops;
    left = remaining;
    castsLeft = casts;
    while (castsLeft > 0) {
        --castsLeft;
        hit = {};
        meets = Meets::Stops;
        if (data) {
            hit =
                engine::Physics2D::CircleCast(ray.origin, radius, ray.direction, left, mask, stopsOrRebounds, &context);
            if (hit) meets = RuleFor(*hit.collider, *data);
        } else {
            // The thin ray has no filter: the layer mask alone decides what it can meet.
            hit = engine::Physics2D::Raycast(ray.origin, ray.direction, left, mask);
            if (hit) meets = RuleFor(*hit.collider);
        }
        // Open end: the rest of the length becomes the last segment, and Passes tells Recompute
        // that nothing stopped the line.
        if (!hit) {
            const engine::Vector2 end = ray.origin + ray.direction * left;
            points.push_back({end.x, end.y, 0});
            return Meets::Passes;
        }
        // The centre of the circle at contact, not the touched spot, since the line shows the path
        // of the round's centre.
        points.push_back({hit.centroid.x, hit.centroid.y, 0});
        const engine::Vector2 r = engine::Vector2::Reflect(ray.direction, hit.normal);
        const engine::Vector2 previousOrigin = ray.origin;
        // Starts the next cast 0.01 off the contact, so that it does not catch on the same surface
        // at once. This is also done when the line stops, because the guide goes on from here.
        ray = {hit.centroid + r * 0.01f, r};
        // Segments share one length: of 10 units, a hit after 4 leaves 6 for the rest.
        left -= engine::Vector2::Distance(previousOrigin, hit.centroid);
        if (meets != Meets::Rebounds) return meets;
    }
    // Reached when the casts run out on a rebound, or when there were none to begin with.
    return meets;
}

void Laser::Recompute() {
    engine::LineRenderer* line = lineRenderer.get();
    if (!line) return;
    const engine::Vector3 start = transform().position();
    ray = {{start.x, start.y}, transform().up().normalized()};
    points_.assign(1, start);
    guidePoints_.clear();

    const TurretData* round = Round();
    // The template is needed as well as the definition, since radius and layer come from it. If
    // either is missing, the thin ray is used.
    const BulletData* data = round && round->bulletPrefab ? round->bulletData.get() : nullptr;
    const float radius = data ? RoundRadius() : 0.f;
    // With a round: only what the round's own layer makes contact with.
    const auto maskFor = [&](const BulletData& d) {
        return layerMask.value & engine::Physics2D::GetLayerCollisionMask(Turret::BulletLayer(d, *round->bulletPrefab));
    };
    const int mask = data ? maskFor(*data) : layerMask.value;
    float left = 0;
    int castsLeft = 0;
    const Meets last = Trace(data, radius, mask, maxLength, reflections, points_, left, castsLeft);
    line->positions.assign(points_.begin(), points_.end());  // keeps the line's storage

    // The rebound guide: where a rebounding round held in the bar would go on from the obstacle
    // at which this round stops.
    if (reboundGuide) {
        const BulletData* rebounding = nullptr;
        if (data && data->bulletType != BulletType::ReflectBullet && bar_)
            for (const auto& d : bar_->_bulletData)
                if (d && d->bulletType == BulletType::ReflectBullet) {
                    rebounding = d.get();
                    break;
                }
        // Besides a stop at something the other round would bounce off, casts and length must be
        // left over. The cast count also ensures that `hit` belongs to the final cast of this
        // line.
        if (rebounding && last == Meets::Stops && hit && RuleFor(*hit.collider, *rebounding) == Meets::Rebounds &&
            castsLeft > 0 && left > 0) {
            // `ray` and `hit` stay those of the aim line itself.
            const Ray2D lineRay = ray;
            const engine::RaycastHit2D lineHit = hit;
            guidePoints_.push_back(points_.back());
            // The remaining length and casts go in by value and come back by reference through the
            // same variables; the copies are made at the call, so the two uses do not disturb each
            // other.
            Trace(rebounding, radius, maskFor(*rebounding), left, castsLeft, guidePoints_, left, castsLeft);
            ray = lineRay;
            hit = lineHit;
        }
        reboundGuide->positions.assign(guidePoints_.begin(), guidePoints_.end());
        // Must follow the refill, because ShowGuide counts the points; the guide is visible only
        // while the aim line is.
        ShowGuide(line->enabled());
    }
}

}  // namespace tankrank
