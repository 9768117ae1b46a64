// Linked into the test and benchmark executables, whose mains are not the game's: registers every
// layer's types and systems while the executable loads, so that any fixture can make an engine.
#include "GameTypes.h"
#include "platform/app/PlatformTypes.h"

namespace {
[[maybe_unused]] const bool registered = (engine::RegisterPlatformTypes(), RegisterGameTypes(), true);
}  // namespace
