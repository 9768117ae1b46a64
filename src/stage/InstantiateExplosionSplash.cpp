/*
 * Creates a splash object from a template at the parent's world position and sizes it by radius;
 * without a template it does nothing.
 */
#include "stage/InstantiateExplosionSplash.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflector.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(InstantiateExplosionSplash)

void InstantiateExplosionSplash::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("_explosionSplashPrefab", _explosionSplashPrefab);
    r.Field("radius", radius);
    r.Operation("InstanteSplash", &InstantiateExplosionSplash::InstanteSplash);
}

void InstantiateExplosionSplash::InstanteSplash() {
    if (!_explosionSplashPrefab) return;
    // On a root object (no parent) the splash takes the object's own position.
    engine::Transform* at = transform().parent() ? transform().parent() : &transform();
    engine::GameObject* splash =
        engine::Instantiate(*_explosionSplashPrefab, at->position(), _explosionSplashPrefab->transform.localRotation);
    // Replaces the template's own scale on all three axes. The default radius is 0, so it has to
    // be set before InstanteSplash for the splash to have a size.
    if (splash) splash->transform.localScale = engine::Vector3(radius, radius, radius);
}

}  // namespace tankrank
