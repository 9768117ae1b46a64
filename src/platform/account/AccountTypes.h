#pragma once
// The types of the account layer: the login sheet and the account system (see platform/core/TypeList.h).
#include "platform/core/TypeList.h"

namespace engine {

[[nodiscard]] std::span<const TypeRegistrar> AccountTypes();

}  // namespace engine
