#pragma once
// The types of the render layer: cameras, sprites, lines, world text and materials (see platform/core/TypeList.h).
#include "platform/core/TypeList.h"

namespace engine {

[[nodiscard]] std::span<const TypeRegistrar> RenderTypes();

}  // namespace engine
