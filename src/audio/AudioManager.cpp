/*
 * Turns two on/off switches into volumes for the music and effect channels. Awake settles which
 * copy is the service, Start then finds the channels by tag and loads the switches, and the
 * toggles later flip a switch; both paths end in ApplyAudioSettings.
 */
#include "audio/AudioManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/io/Prefs.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(AudioManager)

void AudioManager::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("bgmAudioSource", bgmAudioSource);
    r.Field("sfxAudioSource", sfxAudioSource);
    r.Field("bgmVolume", bgmVolume);
    r.Field("sfxVolume", sfxVolume);
    r.Field("isBgmEnabled", isBgmEnabled);
    r.Field("isSfxEnabled", isSfxEnabled);
    r.Operation("ApplyAudioSettings", &AudioManager::ApplyAudioSettings);
    r.Operation("ToggleBGM", &AudioManager::ToggleBGM);
    r.Operation("ToggleSFX", &AudioManager::ToggleSFX);
}

// The first copy to wake claims Instance and keeps it; a later one takes its whole object down,
// including the components beside it.
void AudioManager::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void AudioManager::Start() {
    // A rejected copy never became Instance, so it stops here if it still gets started and leaves
    // the channel volumes alone.
    if (Instance.get() != this) return;
    // The channels are the persistent ones of the first scene; they are found once.
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("BGM"))
        bgmAudioSource = go->GetComponent<engine::AudioSource>();
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("SFX")) {
        // Clearing inside the loop means the list holds the sources of one tagged object only, the
        // last one visited.
        sfxAudioSource.clear();
        for (engine::AudioSource* s : go->GetComponentsInChildren<engine::AudioSource>())
            sfxAudioSource.emplace_back(s);
    }
    if (!bgmAudioSource) engine::Log::Warning("No music channel: no active object tagged BGM has an audio source");
    if (sfxAudioSource.empty())
        engine::Log::Warning("No effect channels: no active object tagged SFX has an audio source");
    // Both switches have to be loaded before the volumes are set, or the field defaults would be
    // applied.
    isBgmEnabled = engine::Prefs::GetInt(BGMPrefsKey, 1) == 1;
    isSfxEnabled = engine::Prefs::GetInt(SFXPrefsKey, 1) == 1;
    ApplyAudioSettings();
}

void AudioManager::ApplyAudioSettings() {
    // Off means volume 0, not stopped: with bgmVolume at 0.25 the channel goes from 0.25 to 0 and
    // back while its clip runs on.
    if (bgmAudioSource) bgmAudioSource->volume = isBgmEnabled ? bgmVolume : 0.f;
    for (auto& s : sfxAudioSource)
        if (s) s->volume = isSfxEnabled ? sfxVolume : 0.f;
}

void AudioManager::ToggleBGM() {
    isBgmEnabled = !isBgmEnabled;
    ApplyAudioSettings();
}

void AudioManager::ToggleSFX() {
    isSfxEnabled = !isSfxEnabled;
    ApplyAudioSettings();
}

}  // namespace tankrank
