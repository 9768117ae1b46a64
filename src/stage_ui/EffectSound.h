#pragma once
// Plays `clip` once when its object starts (an explosion, a hit), as a one-shot on the first
// effect channel, so it follows the player's sound-effect switch and volume. Without the effect
// service (a test scene) it stays silent.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include <memory>

namespace tankrank {

class EffectSound : public engine::Component {
    ENGINE_COMPONENT(EffectSound, engine::Component)
public:
    std::shared_ptr<engine::AudioClip> clip;
    float volumeScale = 1;

    void Start() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
