#include "platform/audio/AudioTypes.h"

// The list keeps its hand layout (a few names a line, by folder).
// clang-format off
#define ENGINE_AUDIO_TYPES(TYPE, SYSTEM) \
    TYPE(AudioClip) \
    TYPE(AudioSource) \
    SYSTEM(AudioSystem)
// clang-format on

namespace engine {

ENGINE_TYPE_LIST(AudioTypes, ENGINE_AUDIO_TYPES)

}  // namespace engine
