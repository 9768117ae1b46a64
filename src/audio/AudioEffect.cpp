#include "audio/AudioEffect.h"

#include "audio/AudioManager.h"
#include "platform/core/Reflector.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(AudioEffect)

void AudioEffect::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("clipLaunch", clipLaunch);
    r.Field("clipHit", clipHit);
    r.Field("source", source);
    r.Operation("LaunchClip", &AudioEffect::LaunchClip);
    r.Operation("ImpactClip", &AudioEffect::ImpactClip);
}

void AudioEffect::Start() { source = GetComponent<engine::AudioSource>(); }

void AudioEffect::LaunchClip() { PlayOnce(clipLaunch); }

void AudioEffect::ImpactClip() { PlayOnce(clipHit); }

void AudioEffect::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip) {
    // A projectile may sound its launch in its own Start, before ours has run.
    if (!source) source = GetComponent<engine::AudioSource>();
    // These are sound effects too: the stored effects switch silences them like the effect channels.
    if (AudioManager::Instance && !AudioManager::Instance->isSfxEnabled) return;
    if (source && clip) source->PlayOneShot(clip, 1.f);
}

}  // namespace tankrank
