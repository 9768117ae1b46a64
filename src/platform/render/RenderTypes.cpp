/*
 * Names the render layer's types once, with Renderer marked as a system, and passes the list to
 * ENGINE_TYPE_LIST as RenderTypes.
 */
#include "platform/render/RenderTypes.h"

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

namespace engine {

ENGINE_TYPE_LIST(RenderTypes, ENGINE_RENDER_TYPES)

}  // namespace engine
