#pragma once
// The game's component and data-asset types, one list for every game folder (see
// platform/core/TypeList.h), and their registration at start.
#include "platform/core/TypeList.h"

[[nodiscard]] std::span<const engine::TypeRegistrar> GameTypes();

/// Registers the game's types, its content rules and its autoplay player; call once at start, after
/// engine::RegisterPlatformTypes() (calling again does nothing).
void RegisterGameTypes();
