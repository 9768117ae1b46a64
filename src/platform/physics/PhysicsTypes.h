#pragma once
// The types of the physics layer: bodies, colliders and the physics material (see platform/core/TypeList.h).
#include "platform/core/TypeList.h"

namespace engine {

[[nodiscard]] std::span<const TypeRegistrar> PhysicsTypes();

}  // namespace engine
