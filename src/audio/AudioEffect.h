#pragma once
// Launch and impact sounds of a launcher projectile, played once each on its own audio source,
// overlapping whatever that source plays; silent while the effects switch (AudioManager) is off.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>

namespace tankrank {

class AudioEffect : public engine::Component {
    ENGINE_COMPONENT(AudioEffect, engine::Component)
public:
    std::shared_ptr<engine::AudioClip> clipLaunch;
    std::shared_ptr<engine::AudioClip> clipHit;
    /// The audio source on this object, found when it starts.
    engine::Ref<engine::AudioSource> source;

    /// clipLaunch once at volume scale 1.
    void LaunchClip();
    /// clipHit once at volume scale 1.
    void ImpactClip();

    void Start() override;
    void Reflect(engine::Reflector& r) override;

private:
    void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace tankrank
