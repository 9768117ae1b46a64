/*
 * Finds its audio source in Awake, then waits in a coroutine and destroys the whole object.
 */
#include "audio/DestroyOnAudioFinishPlaying.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflector.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(DestroyOnAudioFinishPlaying)

void DestroyOnAudioFinishPlaying::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("source", source);
}

void DestroyOnAudioFinishPlaying::Awake() { source = GetComponent<engine::AudioSource>(); }

void DestroyOnAudioFinishPlaying::Start() { StartCoroutine(DestroyAfterClip()); }

engine::Routine DestroyOnAudioFinishPlaying::DestroyAfterClip() {
    // Read once before the wait, so a clip swapped in later does not change it. No source or no
    // clip gives 0 seconds.
    float length = source && source->clip ? source->clip->length() : 0.f;
    co_await engine::WaitForSeconds{length};
    engine::Destroy(&gameObject());
}

}  // namespace tankrank
