#pragma once
// What OnCollisionEnter2D receives. Named as in the engines our designers know: `collider` is the
// OTHER object's collider and `otherCollider` the receiver's own one; `gameObject()` is the other
// object. Valid for the duration of the callback.
#include "platform/core/Vector2.h"
#include "platform/physics/ContactPoint2D.h"

#include <vector>

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct Collision2D {
    Collider2D* collider = nullptr;         ///< the other object's collider
    Collider2D* otherCollider = nullptr;    ///< the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;       ///< body of `collider`, if any
    Rigidbody2D* otherRigidbody = nullptr;  ///< body of `otherCollider`, if any
    std::vector<ContactPoint2D> contacts;   ///< 1 or 2 points
    Vector2 relativeVelocity;               ///< other's velocity minus the receiver's, at first touch (m/s)

    [[nodiscard]] GameObject& gameObject() const;
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] int contactCount() const { return int(contacts.size()); }
    [[nodiscard]] const ContactPoint2D& GetContact(int i) const { return contacts.at(size_t(i)); }
};

}  // namespace engine
