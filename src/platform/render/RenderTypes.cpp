#include "platform/render/RenderTypes.h"

// The list keeps its hand layout (a few names a line, by folder).
// clang-format off
#define ENGINE_RENDER_TYPES(TYPE, SYSTEM) \
    TYPE(Camera) \
    TYPE(CameraShake) \
    TYPE(LineRenderer) \
    TYPE(Material) \
    TYPE(Sprite) \
    TYPE(SpriteAnimator) \
    TYPE(SpriteRenderer) \
    TYPE(TextLabel) \
    TYPE(WorldRenderer) \
    SYSTEM(Renderer)
// clang-format on

namespace engine {

ENGINE_TYPE_LIST(RenderTypes, ENGINE_RENDER_TYPES)

}  // namespace engine
