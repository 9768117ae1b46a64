/*
 * Forwards each frame's start to AccountPlatform::Pump, which completes the due tasks.
 */
#include "platform/account/AccountSystem.h"

#include "platform/account/AccountPlatform.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(AccountSystem)

void AccountSystem::BeginFrame() { AccountPlatform::Pump(); }

}  // namespace engine
