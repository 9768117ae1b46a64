#pragma once
// Every engine layer's list of types and systems (see platform/core/TypeList.h).
#include "platform/core/TypeList.h"

#include <vector>

namespace engine {

/// The layers' lists, lowest layer first.
[[nodiscard]] std::vector<std::span<const TypeRegistrar>> PlatformTypeLists();

/// Registers the engine's types and systems, and installs the data layer as the engine's source of
/// scenes, templates and assets; call once at start, before the first Engine is made
/// (calling again does nothing).
void RegisterPlatformTypes();

}  // namespace engine
