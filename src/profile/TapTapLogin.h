#pragma once
// The login screen: when it starts it initialises the login platform with the app's client
// identifier (a build setting) and runs TTLogin once. A user already logged in goes straight to
// the home scene; otherwise the platform's login sheet opens, and a successful login goes home
// while a cancelled one leaves the player here (the game does not ask again by itself). Nothing of
// the account is stored, shown or saved by the game: the result only decides whether to leave.
#include "platform/core/Component.h"

namespace tankrank {

class TapTapLogin : public engine::Component {
    ENGINE_COMPONENT(TapTapLogin, engine::Component)
public:
    /// Queries the current access token; logs in interactively when nobody is logged in.
    engine::Routine TTLogin();
    /// Requests the scene "home".
    void LoadToGame();

    void Start() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
