#include "platform/physics/PhysicsTypes.h"

// The list keeps its hand layout (a few names a line, by folder).
// clang-format off
#define ENGINE_PHYSICS_TYPES(TYPE, SYSTEM) \
    TYPE(BoxCollider2D) \
    TYPE(CircleCollider2D) \
    TYPE(Collider2D) \
    TYPE(PhysicsMaterial2D) \
    TYPE(PolygonCollider2D) \
    TYPE(Rigidbody2D) \
    SYSTEM(PhysicsSystem)
// clang-format on

namespace engine {

ENGINE_TYPE_LIST(PhysicsTypes, ENGINE_PHYSICS_TYPES)

}  // namespace engine
