#pragma once
// Base of the 2D colliders (Box, Circle, Polygon). A collider joins the Rigidbody2D on its object or nearest ancestor;
// without one it gets a body of its own: static while its transform stays put, and a heavy
// dynamic body (no gravity, never asleep) as soon as code moves it, so that it still reports
// contacts with walls and other moved colliders. Size and offset are in the object's local units
// and follow its world scale; placement follows its transform.
//
// `isTrigger`, the shape fields and the object's layer may change at run time: the fixture is
// rebuilt (or refiltered) before the next physics step, and a rebuilt fixture starts new contacts.
// The fixture exists while the component is enabled on an active object; a copy (Instantiate)
// starts without one and without ignored pairs.
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/physics/BodyPose.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsMaterial2D;
class PhysicsSystem;
class Rigidbody2D;

class Collider2D : public Component {
    ENGINE_COMPONENT(Collider2D, engine::Component)
public:
    /// Geometry of a collider in some frame: a circle, or a convex polygon of 3..8 points.
    struct Shape {
        bool circle = false;
        Vector2 centre;
        float radius = 0;
        int count = 0;
        std::array<Vector2, 8> points{};
        bool operator==(const Shape& o) const;
        /// This shape scaled, then turned by `angle` (radians) and shifted by `offset`.
        [[nodiscard]] Shape Mapped(Vector3 scale, float angle, Vector2 offset) const;
    };

    Collider2D();
    Collider2D(const Collider2D& o);
    ~Collider2D() override;

    Vector2 offset;  ///< local units, from the object's origin
    bool isTrigger = false;
    /// Surface; when null, the body's material, else friction 0.4 and bounciness 0.
    std::shared_ptr<PhysicsMaterial2D> sharedMaterial;

    /// The body this collider moves with (null: it has its own static or code-moved body).
    [[nodiscard]] Rigidbody2D* attachedRigidbody() const { return attached_; }
    /// Nearest point of the collider to `point` (world), at its object's current placement;
    /// `point` itself when it lies inside.
    [[nodiscard]] Vector2 ClosestPoint(Vector2 point) const;
    /// Whether `point` (world) lies inside or on the collider.
    [[nodiscard]] bool OverlapPoint(Vector2 point) const;
    [[nodiscard]] float friction() const;
    [[nodiscard]] float bounciness() const;
    /// The shape in world units at the object's current placement.
    [[nodiscard]] Shape WorldShape() const;

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

protected:
    /// The shape in the object's local frame, before scaling (offset included). The base class
    /// has none (no fixture is built).
    [[nodiscard]] virtual Shape LocalShape() const;

private:
    friend class PhysicsSystem;
    friend class Physics2D;
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  ///< when no Rigidbody2D carries it
    Rigidbody2D* attached_ = nullptr;
    BodyPose pose_;     ///< of ownBody_
    Shape builtShape_;  ///< LocalShape() when built
    Vector3 builtScale_;
    Vector2 builtRelPosition_;  ///< placement relative to the attached body's object when built
    float builtRelRotation_ = 0;
    int builtLayer_ = 0;
    bool builtTrigger_ = false;
    bool driven_ = false;  ///< ownBody_ has become a code-moved dynamic body
    bool needsBuild_ = false;
    bool registered_ = false;
    bool warned_ = false;
    bool refused_ = false;  ///< its numbers are unusable (logged once until they are fixed)
    uint64_t id_;
    std::vector<uint64_t> ignored_;  ///< ids of colliders this one never touches
};

}  // namespace engine
