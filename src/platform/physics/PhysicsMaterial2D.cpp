/*
 * Registers the material as an asset and ties its two numbers to their JSON keys.
 */
#include "platform/physics/PhysicsMaterial2D.h"

#include "platform/core/Reflector.h"

namespace engine {

ENGINE_REGISTER_ASSET(PhysicsMaterial2D)

void PhysicsMaterial2D::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("friction", friction);
    r.Field("bounciness", bounciness);
}

}  // namespace engine
