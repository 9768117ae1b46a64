/*
 * Draws the aim line as a chain of ray casts, adding one point per cast after the starting point.
 * The whole chain is rebuilt in every physics step, even while hidden, so EnableLine only has to
 * switch the drawing.
 */
#include "turret/Laser.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/LineRenderer.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(Laser)

void Laser::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("reflections", reflections);
    r.Field("maxLength", maxLength);
    r.Field("layerMask", layerMask);
    r.Operation("EnableLine", &Laser::EnableLine);
}

void Laser::Awake() {
    lineRenderer = GetComponent<engine::LineRenderer>();
    EnableLine(false);
}

void Laser::EnableLine(bool isShow) {
    if (lineRenderer) lineRenderer->SetEnabled(isShow);
}

void Laser::FixedUpdate() { Recompute(); }

void Laser::Recompute() {
    engine::LineRenderer* line = lineRenderer.get();
    if (!line) return;
    const engine::Vector3 start = transform().position();
    ray = {{start.x, start.y}, transform().up().normalized()};
    line->SetPositionCount(1);
    line->SetPosition(0, start);
    float remaining = maxLength;
    // Three reflections allow at most four points, start included.
    for (int i = 0; i < reflections; ++i) {
        hit = engine::Physics2D::Raycast(ray.origin, ray.direction, remaining, layerMask.value);
        const int index = line->positionCount();
        line->SetPositionCount(index + 1);
        if (!hit) {
            // Nothing was hit, so the last segment uses up the whole remaining length.
            const engine::Vector2 end = ray.origin + ray.direction * remaining;
            line->SetPosition(index, {end.x, end.y, 0});
            return;
        }
        line->SetPosition(index, {hit.point.x, hit.point.y, 0});
        const engine::Vector2 r = engine::Vector2::Reflect(ray.direction, hit.normal);
        const engine::Vector2 previousOrigin = ray.origin;
        // Starting 0.01 units off the surface keeps the next cast from hitting the same spot
        // again.
        ray = {hit.point + r * 0.01f, r};
        // The hit point is already in the line, so it ends on the surface of whatever stopped it.
        if (!hit.collider->gameObject().CompareTag("Obstacle")) return;
        // Uses the saved origin because ray has already moved on. With length 10 and a hit 4 units
        // away, 6 remain.
        remaining -= engine::Vector2::Distance(previousOrigin, hit.point);
    }
}

}  // namespace tankrank
