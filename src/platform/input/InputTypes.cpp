/*
 * Turns a one-entry macro list into the input layer's registrars.
 */
#include "platform/input/InputTypes.h"

#define ENGINE_INPUT_TYPES(TYPE, SYSTEM) \
    SYSTEM(InputSystem)

namespace engine {

ENGINE_TYPE_LIST(InputTypes, ENGINE_INPUT_TYPES)

}  // namespace engine
