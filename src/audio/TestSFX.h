#pragma once
// Plays the clip of its InstantiateUtil on effect channel 3 when it starts, then removes its object
// after that clip's length in seconds of game time.
#include "audio/InstantiateUtil.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace tankrank {

class TestSFX : public engine::Component {
    ENGINE_COMPONENT(TestSFX, engine::Component)
public:
    /// The InstantiateUtil on this object, found when it starts.
    engine::Ref<InstantiateUtil> instantiate;

    void Start() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine DestroyAfterClip();
};

}  // namespace tankrank
