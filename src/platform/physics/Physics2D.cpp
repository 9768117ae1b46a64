/*
 * Static front for the running engine's PhysicsSystem, which is looked up again on each call that
 * needs it, so no pointer to it is kept here. When there is none, System logs an error and the
 * caller falls back to a neutral answer: no hit, an empty list, zero gravity or layers that all
 * collide, while setters do nothing. The simpler query forms funnel into the fuller ones, so a
 * change to those reaches both.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>

namespace engine {
namespace {
PhysicsSystem* System() {
    PhysicsSystem* s = PhysicsSystem::Current();
    if (!s) Log::Error("Physics2D: no engine is running");
    return s;
}
}  // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    PhysicsSystem* s = System();
    return s ? s->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask) {
    // A null filter accepts whatever collider the circle meets first.
    return CircleCast(origin, radius, direction, distance, layerMask, nullptr, nullptr);
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask,
                                   CastFilter filter, void* context) {
    PhysicsSystem* s = System();
    if (!s) return RaycastHit2D{};
    // This buffer belongs to the system and is reused between calls, which spares an allocation
    // per cast; the hit is therefore returned by value, not by reference.
    std::vector<RaycastHit2D>& hits = s->castHits_;
    // The `false` asks for the first hit only; CircleCastNonAlloc passes `true` to collect them
    // all.
    s->CircleCast(origin, radius, direction, distance, layerMask, false, s->queriesHitTriggers, hits, filter, context);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                                   int layerMask) {
    std::vector<RaycastHit2D> hits;
    CircleCastNonAlloc(origin, radius, direction, hits, distance, layerMask);
    return hits;
}

int Physics2D::CircleCastNonAlloc(Vector2 origin, float radius, Vector2 direction, std::vector<RaycastHit2D>& results,
                                  float distance, int layerMask) {
    // Clearing comes before the lookup, so that without an engine the caller gets 0 and not the
    // hits of an earlier cast.
    results.clear();
    if (PhysicsSystem* s = System())
        s->CircleCast(origin, radius, direction, distance, layerMask, true, s->queriesHitTriggers, results);
    return int(results.size());
}

int Physics2D::GetLayerCollisionMask(int layer) {
    PhysicsSystem* s = System();
    // The fallback has all bits set, the same answer Mask gives for a layer outside 0..31.
    return s ? int(s->matrix().Mask(layer)) : AllLayers;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 centre, float radius, int layerMask) {
    std::vector<Collider2D*> out;
    if (PhysicsSystem* s = System()) s->OverlapCircle(centre, radius, layerMask, out);
    return out;
}

Collider2D* Physics2D::OverlapCircle(Vector2 centre, float radius, int layerMask) {
    // Collects all overlaps before keeping one, so it costs as much as OverlapCircleAll.
    auto all = OverlapCircleAll(centre, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    if (PhysicsSystem* s = System()) s->SetIgnoreCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) {
    // Searches only a's list and needs no running engine. The answer is the same with a and b
    // swapped only while both colliders' lists hold the pair.
    return std::find(a.ignored_.begin(), a.ignored_.end(), b.id_) != a.ignored_.end();
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // The matrix stores "collides", the opposite of `ignore`, hence the negation here and in the
    // getter below.
    if (PhysicsSystem* s = System()) s->SetLayerCollision(layer1, layer2, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsSystem* s = System();
    return s && !s->matrix().Collides(layer1, layer2);
}

Vector2 Physics2D::gravity() {
    PhysicsSystem* s = System();
    return s ? s->gravity() : Vector2{};
}

void Physics2D::SetGravity(Vector2 g) {
    if (PhysicsSystem* s = System()) s->SetGravity(g);
}

bool Physics2D::queriesHitTriggers() {
    PhysicsSystem* s = System();
    // Read anew by each cast above, so a change applies from the next one on.
    return s ? s->queriesHitTriggers : true;
}

void Physics2D::SetQueriesHitTriggers(bool on) {
    if (PhysicsSystem* s = System()) s->queriesHitTriggers = on;
}

}  // namespace engine
