#pragma once
// Starts the home scene's music on the music channel when the home scene starts.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include <memory>

namespace tankrank {

class HomeBGM : public engine::Component {
    ENGINE_COMPONENT(HomeBGM, engine::Component)
public:
    std::shared_ptr<engine::AudioClip> homeClip;

    void Start() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
