/*
 * Only registers the component with the engine; nothing else runs here.
 */
#include "enemy/TankHealth.h"

#include "platform/core/Reflector.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(TankHealth)

}  // namespace tankrank
