#pragma once
// The fail panel, shown when the stage is lost (StageFailUI). At the reveal it records a loss in
// the streak, grows to full size and plays the fail sound. Its buttons lead to a new stage chosen
// by the player's rank, or home.
#include "flow/GameState.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Ref.h"
#include "stage_ui/PanelExits.h"

namespace engine {
class Button;
}

class StageFailManager : public engine::Component {
    ENGINE_COMPONENT(StageFailManager, engine::Component)
public:
    engine::Ref<engine::Button> _nextStage;  ///< may be absent
    engine::Ref<engine::Button> _mainMenu;   ///< may be absent

    /// Shown in StageFailUI, hidden otherwise; always collapsed to scale zero, and on its own
    /// state the reveal starts after `delay` seconds.
    void OnSetActive(GameState state, float delay);
    /// The reveal: waits `delay` seconds of game time, then a loss for the streak, full size and
    /// the fail sound. Ends unrun when the panel is hidden or its scene is left first.
    engine::Routine SetDelay(float delay);
    /// Click, then the next stage; a second press (also in the same frame) does nothing.
    void GetNextLevel();
    /// Click, then home; a second press does nothing.
    void BackToMainMenu();

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Connection stateChange_;
    PanelExits exits_;
};
