/*
 * Turns play, stop and pause calls into edits of the source's list of voices. Nothing here starts
 * a mixer channel: a new voice waits in the list until the AudioSystem, which the source looks up
 * and joins when it first has a sound, advances it and mirrors it to the mixer. A voice's channel
 * is handed back before the voice is erased, because the voice holds the number.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource)

AudioSource::AudioSource(const AudioSource& o)
    : Component(o), clip(o.clip), loop(o.loop), volume(o.volume), mute(o.mute), playOnAwake(o.playOnAwake) {}

AudioSource::~AudioSource() {
    // The system clears this pointer when it is destroyed first, so either order of destruction
    // works.
    if (system_) system_->Forget(*this);
}

void AudioSource::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("clip", clip);
    r.Field("loop", loop);
    r.Field("volume", volume);
    r.Field("mute", mute);
    r.Field("playOnAwake", playOnAwake);
    if (r.mode == ReflectMode::Write) {
        // Dumps only: whether the source is sounding now. Never read from content.
        bool playing = isPlaying();
        r.Field("isPlaying", playing);
    }
    r.Operation("Play", &AudioSource::Play);
    r.Operation("Stop", &AudioSource::Stop);
    r.Operation("Pause", &AudioSource::Pause);
    r.Operation("UnPause", &AudioSource::UnPause);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
    // The pause covers the whole source, so one-shots held by it continue as well.
    paused_ = false;
    StopMain();
    if (!clip) return;
    Voice v;
    v.clip = clip;
    v.main = true;
    AddVoice(std::move(v));
}

void AudioSource::Stop() {
    for (Voice& v : voices_)
        if (system_) system_->ReleaseChannel(v.channel);
    voices_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    // A pause with nothing playing is ignored; otherwise the next one-shot would start out held.
    if (!voices_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("PlayOneShot on '{}' without a clip", gameObject().name);
        return;
    }
    Voice v;
    v.clip = oneShot;
    v.scale = volumeScale;
    AddVoice(std::move(v));
}

bool AudioSource::isPlaying() const { return !paused_ && !voices_.empty(); }

float AudioSource::time() const {
    for (const Voice& v : voices_)
        if (v.main) return float(v.position);
    return 0;
}

void AudioSource::AddVoice(Voice v) {
    // Without an engine the voice is still listed, and the lookup is repeated at the next sound.
    if (!system_) {
        Engine* e = Engine::TryCurrent();
        system_ = e ? e->GetSystem<AudioSystem>() : nullptr;
        if (system_) system_->Track(*this);
    }
    voices_.push_back(std::move(v));
}

void AudioSource::StopMain() {
    std::erase_if(voices_, [this](const Voice& v) {
        if (v.main && system_) system_->ReleaseChannel(v.channel);
        return v.main;
    });
}

}  // namespace engine
