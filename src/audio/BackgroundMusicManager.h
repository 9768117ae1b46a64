#pragma once
// The music service: plays the current scene's music on the audio source of its own object (the
// music channel). It survives scene changes; a copy in a later scene destroys itself when created.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>

namespace tankrank {

class BackgroundMusicManager : public engine::Component {
    ENGINE_COMPONENT(BackgroundMusicManager, engine::Component)
public:
    /// The one live music service.
    static inline engine::Ref<BackgroundMusicManager> Instance;
    /// The music channel: the audio source on this object.
    engine::Ref<engine::AudioSource> bgmAudioSource;

    /// Puts `clip` on the music channel and plays it from the start, also when it already plays.
    void SetBgm(std::shared_ptr<engine::AudioClip> clip);

    void Awake() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
