#pragma once
// The types of the input layer: the input system (see platform/core/TypeList.h).
#include "platform/core/TypeList.h"

namespace engine {

[[nodiscard]] std::span<const TypeRegistrar> InputTypes();

}  // namespace engine
