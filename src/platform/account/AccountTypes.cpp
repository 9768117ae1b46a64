/*
 * Lists the account layer's component and system for the engine's registration.
 */
#include "platform/account/AccountTypes.h"

#define ENGINE_ACCOUNT_TYPES(TYPE, SYSTEM) \
    TYPE(AccountSheet) \
    SYSTEM(AccountSystem)

namespace engine {

ENGINE_TYPE_LIST(AccountTypes, ENGINE_ACCOUNT_TYPES)

}  // namespace engine
