/*
 * Creates an object from a template, places it on the generator, and gives it a random turn and a
 * uniform scale. CreteObject obtains the object through the virtual GetObject, so a derived
 * generator can change what is created and keep the placement.
 */
#include "stage/ObjectGeneratorRandomPositionUtil.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflector.h"
#include "platform/io/Random.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(ObjectGeneratorRandomPositionUtil)

void ObjectGeneratorRandomPositionUtil::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("objectPrefab", objectPrefab);
    r.Field("radius", radius);
    r.Operation("CreteObject", &ObjectGeneratorRandomPositionUtil::CreteObject);
}

engine::GameObject* ObjectGeneratorRandomPositionUtil::GetObject() {
    return objectPrefab ? engine::Instantiate(*objectPrefab) : nullptr;
}

engine::Vector3 ObjectGeneratorRandomPositionUtil::GetRandomPosition() const {
    // Here radius is a distance: with 0.2, a disc point of (0.5, -0.5) shifts the position by
    // (0.1, -0.1). CreteObject uses the same field as a scale instead.
    const engine::Vector2 p = engine::Random::insideUnitCircle() * radius;
    return transform().position() + engine::Vector3(p.x, p.y, 0);
}

float ObjectGeneratorRandomPositionUtil::Random2DRotation() { return float(engine::Random::Range(0, 360)); }

void ObjectGeneratorRandomPositionUtil::CreteObject() {
    engine::GameObject* obj = GetObject();
    if (!obj) return;
    obj->transform.SetPosition(transform().position());
    obj->transform.SetRotation(Random2DRotation());
    obj->transform.localScale = engine::Vector3(radius, radius, radius);
}

}  // namespace tankrank
