#pragma once
// The types of the audio layer: audio sources (see platform/core/TypeList.h).
#include "platform/core/TypeList.h"

namespace engine {

[[nodiscard]] std::span<const TypeRegistrar> AudioTypes();

}  // namespace engine
