/*
 * Registers the clipping marker component, which holds no data itself.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/core/Reflector.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectMask2D)

}  // namespace engine
