/*
 * Keeps one music player alive across scenes. The first object to wake becomes Instance, and
 * callers such as HomeBGM pass it their clip through SetBgm.
 */
#include "audio/BackgroundMusicManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(BackgroundMusicManager)

void BackgroundMusicManager::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("bgmAudioSource", bgmAudioSource);
    r.Operation("SetBgm", &BackgroundMusicManager::SetBgm);
}

// A later copy leaves before it claims Instance, so music that is already playing carries on.
void BackgroundMusicManager::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    bgmAudioSource = GetComponent<engine::AudioSource>();
    engine::DontDestroyOnLoad(&gameObject());
    Instance = this;
}

void BackgroundMusicManager::SetBgm(std::shared_ptr<engine::AudioClip> clip) {
    if (!bgmAudioSource) {
        engine::Log::Warning("No music channel: '{}' has no audio source", gameObject().name);
        return;
    }
    // A null clip also replaces the old one. Volume and looping stay as they were.
    bgmAudioSource->clip = std::move(clip);
    bgmAudioSource->Play();
}

}  // namespace tankrank
