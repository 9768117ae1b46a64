/*
 * Fires timed copies of a shot and a flash on a button press, and redraws a reflecting line every
 * frame. Update resets the count and the first point before calling RayCast, which depends on
 * both: it appends points at indices derived from `_count`.
 */
#include "launcher/Weapon.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflector.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/LineRenderer.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(Weapon)

void Weapon::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("_maxIterations", _maxIterations);
    r.Field("_maxDistance", _maxDistance);
    r.Field("_line", _line);
    r.Field("Firepoint", Firepoint);
    r.Field("BulletPrefab", BulletPrefab);
    r.Field("FirePrefab", FirePrefab);
    r.Operation("Shoot", &Weapon::Shoot);
}

void Weapon::Awake() {
    if (!_line) _line = GetComponent<engine::LineRenderer>();
}

void Weapon::Update() {
    if (engine::Input::GetButtonDown("Fire1")) Shoot();
    _count = 0;
    engine::LineRenderer* line = _line.get();
    if (!line) return;
    const engine::Vector3 p = transform().position();
    line->SetPositionCount(1);
    line->SetPosition(0, p);
    line->SetEnabled(true);
    RayCast({p.x, p.y}, transform().up());
}

void Weapon::Shoot() {
    // Without a fire point nothing is spawned. The shot and the flash are otherwise independent,
    // so either template may be unset.
    const engine::GameObject* at = Firepoint.get();
    if (!at) return;
    const engine::Vector3 p = at->transform.position();
    const float angle = at->transform.rotation();
    if (const engine::GameObject* t = BulletPrefab.get())
        if (engine::GameObject* shot = engine::Instantiate(*t, p, angle)) engine::Destroy(shot, 10);
    if (const engine::GameObject* t = FirePrefab.get())
        if (engine::GameObject* flash = engine::Instantiate(*t, p, angle)) engine::Destroy(flash, 0.3f);
}

bool Weapon::RayCast(engine::Vector2 position, engine::Vector2 direction) {
    engine::LineRenderer* line = _line.get();
    if (!line) return false;
    // Followed as a loop rather than by recursion: a long chain of reflections costs no stack.
    bool reflected = false;
    for (;;) {
        if (direction.magnitude() < 1e-6f) return reflected;  // nowhere to cast: the line ends here
        const engine::RaycastHit2D hit = engine::Physics2D::Raycast(position, direction, _maxDistance);
        // With `_maxIterations` 3 a fourth cast still runs: a miss adds the end point, a hit adds
        // nothing. The line therefore has at most five points.
        if (hit && _count < _maxIterations) {
            ++_count;
            line->SetPositionCount(_count + 1);
            line->SetPosition(_count, {hit.point.x, hit.point.y, 0});
            const engine::Vector2 r = engine::Vector2::Reflect(direction, hit.normal);
            // Moving off the surface along the reflection keeps the next cast from starting on the
            // collider just hit.
            position = hit.point + r;
            direction = r;
            reflected = true;
            continue;
        }
        if (!hit) {
            // After one reflection `_count` is 1 and points 0 and 1 exist, so the line grows to
            // three points and the end goes to index 2.
            line->SetPositionCount(_count + 2);
            const engine::Vector2 end = position + direction * _maxDistance;
            line->SetPosition(_count + 1, {end.x, end.y, 0});
        }
        // A hit with no reflection left: the line ends at the previous point.
        return reflected;
    }
}

}  // namespace tankrank
