#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/io/Application.h"
#include "platform/io/OutsideWorld.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

ENGINE_REGISTER_SYSTEM(AudioSystem)

namespace {

bool deviceIsOpen = false;
bool autoOpenTried = false;
uint64_t generation = 0;
constexpr double kEndEpsilon = 1e-6;  // absorbs rounding of summed frame times

}  // namespace

AudioSystem::AudioSystem(Engine&) {
    // The first engine of a run with a display opens the device; headless runs never do, except a
    // replay of a run that did: it hears what the recorded run heard, without opening anything.
    if ((!Application::isHeadless || OutsideWorld::ReplayHolds(OutsideWorld::Source::SoundDevice)) && !deviceIsOpen &&
        !autoOpenTried) {
        autoOpenTried = true;
        OpenDevice();
    }
}

AudioSystem::~AudioSystem() {
    // Sources can outlive the system. Clearing system_ keeps their destructors from calling into
    // it and lets their next play look up a system afresh.
    for (AudioSource* s : sources_) {
        for (auto& v : s->voices_) {
            ReleaseChannel(v.channel);
            v.channel = -1;
        }
        s->system_ = nullptr;
    }
    sources_.clear();
}

bool AudioSystem::OpenDevice() {
    if (deviceIsOpen) return true;
    // Whether the machine has sound is the outside world's answer: a recording keeps it, and its
    // replay (which never opens a device) says the same as the recorded run.
    bool opened = false;
    const std::string failure = OutsideWorld::ReadText(OutsideWorld::Source::SoundDevice, [&opened]() -> std::string {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
        if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
            std::string why = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return why.empty() ? "the mixer did not open" : why;
        }
        opened = true;
        return {};
    });
    if (!failure.empty()) {
        if (opened) {  // a replay whose recording ran out halfway: it goes silent as the recorded run did
            Mix_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        Log::Info("no sound device, running silent: {}", failure);
        return false;
    }
    if (!opened) return false;  // a replay of a run that had its sound: silent, as every headless run
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    deviceIsOpen = true;
    ++generation;
    return true;
}

void AudioSystem::CloseDevice() {
    if (!deviceIsOpen) return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceIsOpen = false;
}

bool AudioSystem::deviceOpen() { return deviceIsOpen; }

uint64_t AudioSystem::deviceGeneration() { return generation; }

void AudioSystem::Track(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Forget(AudioSource& source) {
    for (auto& v : source.voices_) {
        ReleaseChannel(v.channel);
        v.channel = -1;
    }
    std::erase(sources_, &source);
    source.system_ = nullptr;
}

void AudioSystem::RefreshChannelTable() {
    if (channelsFor_ == generation) return;
    // The extra slot, index 32, stands for the music stream.
    channelUsed_.assign(kChannels + 1, false);
    channelsFor_ = generation;
}

int AudioSystem::AcquireChannel() {
    RefreshChannelTable();
    for (int i = 0; i < kChannels; ++i)
        if (!channelUsed_[i]) {
            channelUsed_[i] = true;
            return i;
        }
    return -1;  // every channel busy: this sound stays silent
}

void AudioSystem::ReleaseChannel(int channel) {
    // Before the first refresh the table is empty, and an older table says nothing about the
    // present device; in both cases the generations differ and the table is not indexed.
    if (channel < 0 || !deviceIsOpen || channelsFor_ != generation) return;
    if (channel == kMusicChannel) Mix_HaltMusic();
    else Mix_HaltChannel(channel);
    channelUsed_[size_t(channel)] = false;
}

int AudioSystem::Start(AudioClip& clip, bool loop) {
    RefreshChannelTable();
    // When the stream is taken or cannot start, control falls through and the clip is decoded to
    // play on an ordinary channel.
    if (clip.streamed() && !channelUsed_[kMusicChannel]) {
        if (Mix_Music* music = clip.Music(); music && Mix_PlayMusic(music, loop ? -1 : 1) == 0) {
            channelUsed_[kMusicChannel] = true;
            return kMusicChannel;
        }
    }
    // Fetched before a channel is taken, so data that cannot be decoded leaves no slot marked as
    // used.
    Mix_Chunk* chunk = clip.Chunk();
    if (!chunk) return -1;
    int c = AcquireChannel();
    if (c < 0) return -1;
    // The last argument counts repeats after the first pass, so 0 plays once; Mix_PlayMusic above
    // counts the passes themselves and needs 1.
    if (Mix_PlayChannel(c, chunk, loop ? -1 : 0) >= 0) return c;
    channelUsed_[size_t(c)] = false;
    return -1;
}

void AudioSystem::BeginFrame() {
    // Sounds run in real time, like the mixer: the time scale does not slow them.
    const double dt = Time::unscaledDeltaTime;
    for (size_t i = 0; i < sources_.size(); ++i) Advance(*sources_[i], dt);
}

void AudioSystem::Advance(AudioSource& s, double dt) {
    auto& voices = s.voices_;
    // The index moves on only when nothing is erased, because erasing shifts the next voice into
    // place i.
    for (size_t i = 0; i < voices.size();) {
        auto& v = voices[i];
        bool ended = false;
        if (v.main && v.clip != s.clip) {
            ended = true;  // a new clip was assigned: the old one stops
        } else if (!s.paused_) {
            v.position += dt;
            const double len = v.clip->length();
            if (v.position + kEndEpsilon >= len) {
                // A clip without length ends at once even when looping, which also keeps zero out
                // of fmod.
                if (v.main && s.loop && len > 0) {
                    // Carries the overshoot into the new pass: with a 2 second clip, 1.99 + 0.02 =
                    // 2.01 continues at about 0.01. A frame longer than several passes also lands
                    // inside the clip.
                    v.position = std::fmod(v.position + kEndEpsilon, len);
                    v.restart = true;
                } else {
                    ended = true;
                }
            }
        }
        if (ended) {
            // The halt matters after loop was switched off: the mixer may still be looping the
            // sound without end, and this stops it when the pass is over.
            ReleaseChannel(v.channel);
            voices.erase(voices.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    // A paused source can lose its last voice through a clip change; the flag is reset so that the
    // next one-shot is not held.
    if (voices.empty()) s.paused_ = false;
}

void AudioSystem::EndFrame() {
    if (!deviceIsOpen) return;
    for (AudioSource* s : sources_) Mirror(*s);
}

void AudioSystem::Mirror(AudioSource& s) {
    const float sourceVolume = s.mute ? 0.f : std::clamp(s.volume, 0.f, 1.f);
    for (auto& v : s.voices_) {
        if (v.main && v.clip != s.clip) continue;                          // stops at the next advance
        if (v.channel >= 0 && channelsFor_ != generation) v.channel = -1;  // the device was reopened
        const bool wantLoop = v.main && s.loop;
        if (v.channel < 0 && (!v.mixerTried || v.restart)) {
            // A new sound, or a new pass of a loop that could not sound before.
            v.mixerTried = true;
            v.channel = Start(*v.clip, wantLoop);
            v.mixerLooping = wantLoop;
            v.mixerPaused = false;
        } else if (v.channel >= 0 && v.restart && !v.mixerLooping) {
            // Looping was switched on after the pass started: the mixer was playing it once.
            if (v.channel == kMusicChannel) {
                if (Mix_Music* music = v.clip->Music()) Mix_PlayMusic(music, wantLoop ? -1 : 1);
            } else if (Mix_Chunk* chunk = v.clip->Chunk()) {
                Mix_PlayChannel(v.channel, chunk, wantLoop ? -1 : 0);
            }
            v.mixerLooping = wantLoop;
        }
        v.restart = false;
        if (v.channel < 0) continue;
        const int volume = int(std::lround(std::clamp(sourceVolume * v.scale, 0.f, 1.f) * MIX_MAX_VOLUME));
        const bool music = v.channel == kMusicChannel;
        if (music) Mix_VolumeMusic(volume);
        else Mix_Volume(v.channel, volume);
        if (s.paused_ != v.mixerPaused) {
            if (music && s.paused_) Mix_PauseMusic();
            else if (music) Mix_ResumeMusic();
            else if (s.paused_) Mix_Pause(v.channel);
            else Mix_Resume(v.channel);
            v.mixerPaused = s.paused_;
        }
    }
}

}  // namespace engine
