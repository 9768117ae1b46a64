#pragma once
// The sound-effect service: the fixed set of effect operations the whole game calls, on three
// channels. Channel 1 is the audio source on this object; channels 2 and 3 are set in the scene.
// One-shots (click, victory, fail) overlap whatever channel 1 plays and follow its volume. Every
// operation changes only what it names: setting a clip keeps the channel's looping flag.
// It survives scene changes; a copy in a later scene destroys itself when it is created.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>

namespace tankrank {

class SoundEffectManager : public engine::Component {
    ENGINE_COMPONENT(SoundEffectManager, engine::Component)
public:
    /// The one live effect service.
    static inline engine::Ref<SoundEffectManager> Instance;

    engine::Ref<engine::AudioSource> _soundeffect;   ///< channel 1, the source on this object
    engine::Ref<engine::AudioSource> _soundeffect2;  ///< channel 2
    engine::Ref<engine::AudioSource> _soundeffect3;  ///< channel 3
    std::shared_ptr<engine::AudioClip> _click_se;
    std::shared_ptr<engine::AudioClip> _victory_se;
    std::shared_ptr<engine::AudioClip> _fail_se;

    // Channel 1.
    /// The click once at volume scale 1, on top of whatever plays.
    void OnClickSound();
    /// The victory sound once at volume scale 0.5.
    void OnVictorySound();
    /// The fail sound once at volume scale 0.5.
    void OnFailSound();
    /// Sets the clip and plays it from the start.
    void SetSFX(std::shared_ptr<engine::AudioClip> clip);
    /// Volume 0: the clip keeps running silently, and clicks are silent too, until the settings
    /// are applied again.
    void StopSFX();
    /// Sets the clip, plays it, then switches looping on.
    void LoopCasting(std::shared_ptr<engine::AudioClip> clip);
    /// Switches looping off: the current pass plays to its end.
    void StopLoop();

    // Channel 2.
    void SetSecondSFX(std::shared_ptr<engine::AudioClip> clip);
    void LoopSecondSFX(std::shared_ptr<engine::AudioClip> clip);
    /// Stops at once and switches looping off.
    void StopLoopSecondSFX();

    // Channel 3.
    void SetThirdSFX(std::shared_ptr<engine::AudioClip> clip);
    void LoopThirdSFX(std::shared_ptr<engine::AudioClip> clip);
    /// Stops at once and switches looping off.
    void StopLoopThirdSFX();
    /// Stops at once; the looping flag stays.
    void StopThirdSFX();

    /// Holds (true) or resumes (false) channels 2 and 3, where a stage's effects and loops play,
    /// while the game is paused; channel 1 goes on, for the clicks of the pause window.
    void PauseStageChannels(bool paused);

    void Awake() override;
    void Reflect(engine::Reflector& r) override;

private:
    /// The channel, or null with a log line naming the missing one.
    engine::AudioSource* Channel(int number) const;
};

}  // namespace tankrank
