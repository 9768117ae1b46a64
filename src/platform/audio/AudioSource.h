#pragma once
// A component that plays sounds: its own clip (Play, Stop, Pause, loop) and any number of
// overlapping one-shots (PlayOneShot), all at the source's volume.
//
// Playback is timed by the engine in real seconds, as a mixer plays: a pass of the clip lasts
// clip->length() seconds whatever the time scale, and isPlaying() turns false when the last sound
// would have ended. With no sound device (or headless) the timing and state are exactly the same;
// only the output is missing. Changes to clip, loop, volume and mute reach the mixer at the end of
// the frame. Assigning a different clip while one plays stops it (call Play to start the new one);
// switching loop off lets the current pass finish.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSystem;

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource, Component)
public:
    AudioSource() = default;
    /// A copy plays nothing: it takes the settings only.
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    /// The clip starts over at the end of each pass.
    bool loop = false;
    /// 0 to 1; scales the clip and every one-shot, also while they play.
    float volume = 1;
    /// Silences the source without stopping it.
    bool mute = false;
    /// Play the clip when the component becomes enabled.
    bool playOnAwake = true;

    /// The clip from its start (restarting it if it plays). Nothing without a clip.
    void Play();
    /// Stops the clip and every one-shot.
    void Stop();
    /// Holds everything where it is; UnPause (or Play) continues.
    void Pause();
    void UnPause();
    /// Plays `oneShot` once at volume × volumeScale, on top of whatever plays; the clip field is
    /// left as it is.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);

    /// The clip or a one-shot is sounding (not paused).
    [[nodiscard]] bool isPlaying() const;
    /// Seconds into the clip's current pass (0 when it is not playing).
    [[nodiscard]] float time() const;
    [[nodiscard]] bool isPaused() const { return paused_; }

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

private:
    friend class AudioSystem;
    /// One sound in progress: the clip (main) or a one-shot.
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double position = 0;  ///< seconds into the current pass
        float scale = 1;
        bool main = false;
        int channel = -1;           ///< mixer channel, -1 when none (no device, or not started yet)
        bool mixerTried = false;    ///< the mixer was asked to start it
        bool mixerLooping = false;  ///< the mixer was told to loop it
        bool mixerPaused = false;
        bool restart = false;  ///< a new pass began that the mixer was not looping
    };
    void AddVoice(Voice v);
    void StopMain();

    std::vector<Voice> voices_;
    bool paused_ = false;
    AudioSystem* system_ = nullptr;  ///< the system that advances our voices, set on first play
};

}  // namespace engine
