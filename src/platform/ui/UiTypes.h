#pragma once
// The types of the ui layer: the user interface widgets, the canvas and the event system (see
// platform/core/TypeList.h).
#include "platform/core/TypeList.h"

namespace engine {

[[nodiscard]] std::span<const TypeRegistrar> UiTypes();

}  // namespace engine
