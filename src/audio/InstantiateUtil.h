#pragma once
// Parameterless operations for designers' handler lists: create an object from a template, hand a
// clip to one of the effect channels, loop it or stop it.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <memory>

namespace tankrank {

class InstantiateUtil : public engine::Component {
    ENGINE_COMPONENT(InstantiateUtil, engine::Component)
public:
    /// What the create operations create (optional).
    engine::Ref<engine::GameObject> objectToinstantiate;
    /// What the send and loop operations hand to the effect channels.
    std::shared_ptr<engine::AudioClip> clip;

    /// A copy at the template's own position and rotation, at the scene root; nothing without one.
    void InstantiateObject();
    /// A copy under this object, placed relative to it; nothing without a template.
    void InstantiateObjectRT();
    void SendSFX();
    void StopSFX();
    void SendSecondSFX();
    void SendThirdSFX();
    void LoopCasting();
    void StopLoop();

    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
