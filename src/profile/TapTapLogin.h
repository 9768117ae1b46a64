#pragma once
// The login screen: when it starts it initialises the login platform with the app's client
// identifier (a build setting) and runs TTLogin once. A user already logged in goes straight to
// the home scene; otherwise the platform's login sheet opens, and a successful login goes home
// while a cancelled one leaves the player here with btn_login, which starts the check again when the
// player taps it (the game never asks again by itself). Nothing of the account is stored, shown or
// saved by the game: the result only decides whether to leave.
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
}

namespace tankrank {

class TapTapLogin : public engine::Component {
    ENGINE_COMPONENT(TapTapLogin, engine::Component)
public:
    /// Queries the current access token; logs in interactively when nobody is logged in.
    engine::Routine TTLogin();
    /// Requests the scene "home".
    void LoadToGame();
    /// btn_login's handler: hides the button and runs TTLogin again (the sheet opens again).
    void LoginAgain();

    /// Shown only while no attempt runs after one that left the player here; may be absent.
    engine::Ref<engine::Button> btn_login;

    void Start() override;
    void Reflect(engine::Reflector& r) override;

private:
    void ShowLoginButton(bool shown);
    engine::Connection loginAgain_;
};

}  // namespace tankrank
