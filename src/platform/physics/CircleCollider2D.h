#pragma once
// A circle of `radius` (local units) centred on `offset`; scaled by the larger axis of its
// object's scale.
#include "platform/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
    ENGINE_COMPONENT(CircleCollider2D, engine::Collider2D)
public:
    float radius = 0.5f;

    void Reflect(Reflector& r) override;

protected:
    [[nodiscard]] Shape LocalShape() const override;
};

}  // namespace engine
