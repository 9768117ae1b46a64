#pragma once
// Removes its object once the clip of its audio source has had time to play: the clip's length in
// seconds of game time after the start (so a slowed time scale lengthens the wait). It does not
// start playback itself.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace tankrank {

class DestroyOnAudioFinishPlaying : public engine::Component {
    ENGINE_COMPONENT(DestroyOnAudioFinishPlaying, engine::Component)
public:
    /// The audio source on this object.
    engine::Ref<engine::AudioSource> source;

    void Awake() override;
    void Start() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine DestroyAfterClip();
};

}  // namespace tankrank
