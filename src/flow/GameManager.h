#pragma once
// The game-flow service: survives scene changes, holds the current GameState and broadcasts every
// state change (with a delay in seconds for the panels) to OnStateChange, in subscription order.
// It also moves between scenes, quits the app, shows or hides the touch joystick, and saves the
// player's profile when the app quits.
#include "flow/GameState.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tankrank {

class GameManager : public engine::Component {
    ENGINE_COMPONENT(GameManager, engine::Component)
public:
    /// The one live service object.
    static inline engine::Ref<GameManager> Instance;
    /// Every state change: (state, delay in seconds).
    static inline engine::Event<GameState, float> OnStateChange;

    /// The current state; its first value comes from the scene.
    GameState State = GameState::InMainMenu;

    /// Stores `gameState`, then calls every handler of OnStateChange, also when the state was
    /// already current. A number outside 0-6 is stored and then refused with std::out_of_range
    /// naming "gameState"; no handler is called then.
    void UpdateGameState(GameState gameState, float delay);
    /// Shows (true) or hides (false) the touch joystick of the current scene, through
    /// JoystickShown, which the joystick listens to.
    void HandleStageClear(bool active);
    /// Raised by HandleStageClear: whether the stage's joystick is to be shown.
    static inline engine::Event<bool> JoystickShown;
    /// Prepare state first, then a stage scene from the pool of the player's rank. Does nothing
    /// while another scene is already requested in this frame.
    void NextStage();
    /// Requests the home scene, then broadcasts InMainMenu (still to the scene being left).
    void HomeScene();
    /// Asks the platform to end the app.
    void ExitApplication();

    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
