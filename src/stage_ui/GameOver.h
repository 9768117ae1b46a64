#pragma once
// A minimal end panel a scene may carry: its one bound button restarts the current scene from
// scratch, in the prepare state. The home button has no action.
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
}

namespace tankrank {

class GameOver : public engine::Component {
    ENGINE_COMPONENT(GameOver, engine::Component)
public:
    engine::Ref<engine::Button> _nextStage;  ///< required: restarts the scene
    engine::Ref<engine::Button> _home;       ///< no action

    /// Loads the active scene again by its name, as a fresh stage in its prepare state.
    void ResetScene();
    /// Does nothing.
    void BackToHome();

    void OnEnable() override;
    void Reflect(engine::Reflector& r) override;
    void Validate(engine::ValidationContext& ctx) const override;

private:
    engine::Connection restart_;
    bool bound_ = false;
};

}  // namespace tankrank
