#include "platform/account/AccountTypes.h"

// The list keeps its hand layout (a few names a line, by folder).
// clang-format off
#define ENGINE_ACCOUNT_TYPES(TYPE, SYSTEM) \
    TYPE(AccountSheet) \
    SYSTEM(AccountSystem)
// clang-format on

namespace engine {

ENGINE_TYPE_LIST(AccountTypes, ENGINE_ACCOUNT_TYPES)

}  // namespace engine
