#include "platform/app/PlatformTypes.h"

#include "platform/account/AccountTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/InputTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

namespace engine {

std::vector<std::span<const TypeRegistrar>> PlatformTypeLists() {
    return {PhysicsTypes(), RenderTypes(), AudioTypes(), InputTypes(), UiTypes(), AccountTypes()};
}

void RegisterPlatformTypes() {
    // The data layer hands the engine its content: templates and assets by path, scenes by name.
    AssetDatabase::Install();
    SceneLoader::Install();
    for (std::span<const TypeRegistrar> list : PlatformTypeLists()) RegisterTypes(list);
}

}  // namespace engine
