/*
 * Plays the game's sound effects on three audio sources. Every operation fetches its source
 * through Channel(), which logs a missing one and returns null, so the call then does nothing
 * more. Setting or looping a clip replaces the one on the channel, while one-shots leave it in
 * place. Volume and looping flag stay on the source between calls, so one operation affects how
 * the next one sounds. Awake() must run first: it fills channel 1 and publishes Instance.
 */
#include "audio/SoundEffectManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(SoundEffectManager)

namespace {

void SetAndPlay(engine::AudioSource* channel, std::shared_ptr<engine::AudioClip> clip) {
    if (!channel) return;
    channel->clip = std::move(clip);
    channel->Play();
}

void SetPlayAndLoop(engine::AudioSource* channel, std::shared_ptr<engine::AudioClip> clip) {
    if (!channel) return;
    channel->clip = std::move(clip);
    channel->Play();
    channel->loop = true;
}

// Clearing the flag matters for the next clip: SetAndPlay leaves looping as it finds it, so a clip
// set after this plays once.
void StopAndUnloop(engine::AudioSource* channel) {
    if (!channel) return;
    channel->Stop();
    channel->loop = false;
}

}  // namespace

void SoundEffectManager::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("_soundeffect", _soundeffect);
    r.Field("_soundeffect2", _soundeffect2);
    r.Field("_soundeffect3", _soundeffect3);
    r.Field("_click_se", _click_se);
    r.Field("_victory_se", _victory_se);
    r.Field("_fail_se", _fail_se);
    r.Operation("OnClickSound", &SoundEffectManager::OnClickSound);
    r.Operation("OnVictorySound", &SoundEffectManager::OnVictorySound);
    r.Operation("OnFailSound", &SoundEffectManager::OnFailSound);
    r.Operation("SetSFX", &SoundEffectManager::SetSFX);
    r.Operation("StopSFX", &SoundEffectManager::StopSFX);
    r.Operation("LoopCasting", &SoundEffectManager::LoopCasting);
    r.Operation("StopLoop", &SoundEffectManager::StopLoop);
    r.Operation("SetSecondSFX", &SoundEffectManager::SetSecondSFX);
    r.Operation("LoopSecondSFX", &SoundEffectManager::LoopSecondSFX);
    r.Operation("StopLoopSecondSFX", &SoundEffectManager::StopLoopSecondSFX);
    r.Operation("SetThirdSFX", &SoundEffectManager::SetThirdSFX);
    r.Operation("LoopThirdSFX", &SoundEffectManager::LoopThirdSFX);
    r.Operation("StopLoopThirdSFX", &SoundEffectManager::StopLoopThirdSFX);
    r.Operation("StopThirdSFX", &SoundEffectManager::StopThirdSFX);
}

void SoundEffectManager::Awake() {
    // The early return keeps a later copy from replacing Instance or being carried across scenes
    // itself.
    if (Instance && Instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    _soundeffect = GetComponent<engine::AudioSource>();
    engine::DontDestroyOnLoad(&gameObject());
    Instance = this;
}

engine::AudioSource* SoundEffectManager::Channel(int number) const {
    // Any number other than 1 or 2 selects channel 3, so callers pass only 1 to 3.
    engine::AudioSource* s = number == 1 ? _soundeffect.get() : number == 2 ? _soundeffect2.get() : _soundeffect3.get();
    if (!s) engine::Log::Warning("Sound effect channel {} is missing on '{}'", number, gameObject().name);
    return s;
}

void SoundEffectManager::OnClickSound() {
    // The channel is looked up before the clip is tested, so a missing channel is logged but an
    // unset clip is skipped silently.
    if (auto* c = Channel(1); c && _click_se) c->PlayOneShot(_click_se, 1.f);
}

void SoundEffectManager::OnVictorySound() {
    // The scale multiplies the channel's volume: at AudioManager's default effect volume of 0.5
    // this sounds at 0.5 * 0.5 = 0.25.
    if (auto* c = Channel(1); c && _victory_se) c->PlayOneShot(_victory_se, 0.5f);
}

void SoundEffectManager::OnFailSound() {
    if (auto* c = Channel(1); c && _fail_se) c->PlayOneShot(_fail_se, 0.5f);
}

void SoundEffectManager::SetSFX(std::shared_ptr<engine::AudioClip> clip) { SetAndPlay(Channel(1), std::move(clip)); }

void SoundEffectManager::StopSFX() {
    // SetSFX and LoopCasting do not raise the volume again, so clips they start after this are
    // silent too.
    if (auto* c = Channel(1)) c->volume = 0;
}

void SoundEffectManager::LoopCasting(std::shared_ptr<engine::AudioClip> clip) {
    SetPlayAndLoop(Channel(1), std::move(clip));
}

void SoundEffectManager::StopLoop() {
    if (auto* c = Channel(1)) c->loop = false;
}

void SoundEffectManager::SetSecondSFX(std::shared_ptr<engine::AudioClip> clip) {
    SetAndPlay(Channel(2), std::move(clip));
}

void SoundEffectManager::LoopSecondSFX(std::shared_ptr<engine::AudioClip> clip) {
    SetPlayAndLoop(Channel(2), std::move(clip));
}

void SoundEffectManager::StopLoopSecondSFX() { StopAndUnloop(Channel(2)); }

void SoundEffectManager::SetThirdSFX(std::shared_ptr<engine::AudioClip> clip) {
    SetAndPlay(Channel(3), std::move(clip));
}

void SoundEffectManager::LoopThirdSFX(std::shared_ptr<engine::AudioClip> clip) {
    SetPlayAndLoop(Channel(3), std::move(clip));
}

void SoundEffectManager::StopLoopThirdSFX() { StopAndUnloop(Channel(3)); }

void SoundEffectManager::StopThirdSFX() {
    // Because looping is kept, a clip given to SetThirdSFX after LoopThirdSFX and this call
    // repeats; StopLoopThirdSFX avoids that.
    if (auto* c = Channel(3)) c->Stop();
}

void SoundEffectManager::PauseStageChannels(bool paused) {
    for (int number : {2, 3}) {
        engine::AudioSource* c = Channel(number);
        // Skips only the missing channel, so the other one is still paused or resumed.
        if (!c) continue;
        if (paused) c->Pause();
        else c->UnPause();
    }
}

}  // namespace tankrank
