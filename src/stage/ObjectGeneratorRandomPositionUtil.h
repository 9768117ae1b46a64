#pragma once
// Creates one object from a template at its own position, turned by a random whole number of
// degrees and scaled to `radius`. Derived generators may create the object differently
// (GetObject) and use the random placement helpers.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace tankrank {

class ObjectGeneratorRandomPositionUtil : public engine::Component {
    ENGINE_COMPONENT(ObjectGeneratorRandomPositionUtil, engine::Component)
public:
    engine::Ref<engine::GameObject> objectPrefab;
    float radius = 0.2f;

    void CreteObject();

    void Reflect(engine::Reflector& r) override;

protected:
    /// A new object from objectPrefab (null without one).
    virtual engine::GameObject* GetObject();
    /// Own world position plus a uniform point of the unit disc times radius.
    [[nodiscard]] engine::Vector3 GetRandomPosition() const;
    /// A whole number of degrees in 0..359 about z.
    [[nodiscard]] static float Random2DRotation();
};

}  // namespace tankrank
