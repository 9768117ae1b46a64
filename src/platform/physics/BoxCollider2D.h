#pragma once
// A rectangle of `size` (local units) centred on `offset`, turned with its object.
#include "platform/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
    ENGINE_COMPONENT(BoxCollider2D, engine::Collider2D)
public:
    Vector2 size{1, 1};

    void Reflect(Reflector& r) override;

protected:
    [[nodiscard]] Shape LocalShape() const override;
};

}  // namespace engine
