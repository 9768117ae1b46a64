#pragma once
// Plays the engine's audio sources. Each frame it advances every sound by the frame's real time
// (as a mixer would) and, when a sound device is open, mirrors the sources onto mixer channels:
// starts, volumes, pauses, loops, and halts at the end of a pass. Music (a streamed clip) goes to
// the mixer's one music stream; a second piece of music while the stream is taken plays from a
// decoded chunk on a channel instead.
//
// The sound device is the process's (it outlives engines): opened by the first engine of a run
// with a display (Mix_OpenAudio, 44.1 kHz stereo) and never in headless runs (a replay of a run that
// asked for it asks too, and hears the recorded answer without opening anything). When it cannot be
// opened the game runs silent with one log line; sources behave the same either way.
// SDL_AUDIODRIVER=disk with SDL_DISKAUDIOFILE writes the real mix to a file.
#include "platform/core/EngineSystem.h"

#include <cstdint>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;
class Engine;

class AudioSystem : public EngineSystem {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 32;  ///< mixer channels shared by every sound of a run
    /// The channel number a voice holds while it sounds through the music stream.
    static constexpr int kMusicChannel = kChannels;

    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    void BeginFrame() override;
    void EndFrame() override;

    /// Opens the sound device if it is not open. False (logged once per failure) when it cannot.
    static bool OpenDevice();
    /// Halts every channel and closes the device.
    static void CloseDevice();
    [[nodiscard]] static bool deviceOpen();
    /// Changes on each opening, so that clips decode again for a new device.
    [[nodiscard]] static uint64_t deviceGeneration();

    /// A source with sounds in progress; the system forgets it when it stops or is destroyed.
    void Track(AudioSource& source);
    void Forget(AudioSource& source);
    /// Hands a voice's mixer channel (or the music stream) back, halting it.
    void ReleaseChannel(int channel);

private:
    void Advance(AudioSource& s, double dt);
    void Mirror(AudioSource& s);
    /// Starts `clip` on a free channel or the music stream; the channel, or -1 when it is silent.
    int Start(AudioClip& clip, bool loop);
    int AcquireChannel();
    void RefreshChannelTable();

    std::vector<AudioSource*> sources_;
    std::vector<bool> channelUsed_;
    uint64_t channelsFor_ = 0;  ///< device generation the channel table belongs to
};

}  // namespace engine
