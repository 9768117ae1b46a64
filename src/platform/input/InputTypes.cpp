#include "platform/input/InputTypes.h"

// The list keeps its hand layout (a few names a line, by folder).
// clang-format off
#define ENGINE_INPUT_TYPES(TYPE, SYSTEM) \
    SYSTEM(InputSystem)
// clang-format on

namespace engine {

ENGINE_TYPE_LIST(InputTypes, ENGINE_INPUT_TYPES)

}  // namespace engine
