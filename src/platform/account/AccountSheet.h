#pragma once
// The login platform's own sheet, shown over the game while Login() waits: a dimmed backdrop that
// keeps touches off the game, and a card rising from the bottom edge with the platform's title,
// the client identifier and two buttons, "btn_accountLogin" (log in) and "btn_accountCancel"
// (cancel), kept to the screen's safe area. It is built in code with the platform's own look, on a
// canvas above every game canvas, as the root object "AccountSheet" of the running scene; it ends
// with that scene.
#include "platform/core/Component.h"
#include "platform/core/Connection.h"

#include <string_view>

namespace engine {

class AccountSheet : public Component {
    ENGINE_COMPONENT(AccountSheet, Component)
public:
    static constexpr int SortingOrder = 1000;

    /// Builds the sheet in the running scene.
    static AccountSheet* Open(std::string_view clientId);

    /// "log in": the platform logs the user in; the sheet closes.
    void Confirm();
    /// "cancel": the login fails with a platform error; the sheet closes.
    void Cancel();

    void OnDestroy() override;
    void Reflect(Reflector& r) override;

private:
    void Close();
    Connection login_, cancel_;
    bool answered_ = false;
};

}  // namespace engine
