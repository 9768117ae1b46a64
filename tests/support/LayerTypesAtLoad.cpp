// Linked into each engine test binary (not into the shared helpers): registers, while the binary
// loads, the types of the engine layer under test and of the layers below it, and nothing of the
// game. The build defines TANKRANK_TEST_LAYER_<NAME> for each of those layers.
#if defined(TANKRANK_TEST_LAYER_APP)
#include "platform/app/PlatformTypes.h"
#else
#include "platform/core/TypeList.h"
#if defined(TANKRANK_TEST_LAYER_DATA)
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneLoader.h"
#endif
#if defined(TANKRANK_TEST_LAYER_PHYSICS)
#include "platform/physics/PhysicsTypes.h"
#endif
#if defined(TANKRANK_TEST_LAYER_RENDER)
#include "platform/render/RenderTypes.h"
#endif
#if defined(TANKRANK_TEST_LAYER_AUDIO)
#include "platform/audio/AudioTypes.h"
#endif
#if defined(TANKRANK_TEST_LAYER_INPUT)
#include "platform/input/InputTypes.h"
#endif
#if defined(TANKRANK_TEST_LAYER_UI)
#include "platform/ui/UiTypes.h"
#endif
#if defined(TANKRANK_TEST_LAYER_ACCOUNT)
#include "platform/account/AccountTypes.h"
#endif
#endif

namespace {

bool RegisterLayers() {
    using namespace engine;
#if defined(TANKRANK_TEST_LAYER_APP)
    RegisterPlatformTypes();
#else
#if defined(TANKRANK_TEST_LAYER_DATA)
    AssetDatabase::Install();
    SceneLoader::Install();
#endif
#if defined(TANKRANK_TEST_LAYER_PHYSICS)
    RegisterTypes(PhysicsTypes());
#endif
#if defined(TANKRANK_TEST_LAYER_RENDER)
    RegisterTypes(RenderTypes());
#endif
#if defined(TANKRANK_TEST_LAYER_AUDIO)
    RegisterTypes(AudioTypes());
#endif
#if defined(TANKRANK_TEST_LAYER_INPUT)
    RegisterTypes(InputTypes());
#endif
#if defined(TANKRANK_TEST_LAYER_UI)
    RegisterTypes(UiTypes());
#endif
#if defined(TANKRANK_TEST_LAYER_ACCOUNT)
    RegisterTypes(AccountTypes());
#endif
#endif
    return true;
}

[[maybe_unused]] const bool registered = RegisterLayers();

}  // namespace
