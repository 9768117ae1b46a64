#include "platform/app/PlatformTypes.h"

#include "platform/account/AccountTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/input/InputTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

namespace engine {

std::vector<std::span<const TypeRegistrar>> PlatformTypeLists() {
    return {PhysicsTypes(), RenderTypes(), AudioTypes(), InputTypes(), UiTypes(), AccountTypes()};
}

void RegisterPlatformTypes() {
    for (std::span<const TypeRegistrar> list : PlatformTypeLists()) RegisterTypes(list);
}

}  // namespace engine
