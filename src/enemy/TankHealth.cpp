#include "enemy/TankHealth.h"

#include "platform/core/Reflector.h"

ENGINE_REGISTER_COMPONENT(TankHealth)
