/*
 * Lists the audio layer's component types and system in one macro.
 */
#include "platform/audio/AudioTypes.h"

#define ENGINE_AUDIO_TYPES(TYPE, SYSTEM) \
    TYPE(AudioClip) \
    TYPE(AudioSource) \
    SYSTEM(AudioSystem)

namespace engine {

ENGINE_TYPE_LIST(AudioTypes, ENGINE_AUDIO_TYPES)

}  // namespace engine
