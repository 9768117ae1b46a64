/*
 * Drives the login screen. Start prepares the platform, hides the button and launches TTLogin,
 * which first asks for an existing token and opens the interactive login only when that query
 * fails. Either success requests the home scene; a failed login brings the button back, and a tap
 * on it runs the same routine again.
 */
#include "profile/TapTapLogin.h"

#include "platform/account/AccountPlatform.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(TapTapLogin)

void TapTapLogin::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("btn_login", btn_login);
    r.Operation("LoadToGame", &TapTapLogin::LoadToGame);
    r.Operation("LoginAgain", &TapTapLogin::LoginAgain);
}

void TapTapLogin::Start() {
    // Comes before TTLogin starts, because that routine queries the platform at once.
    engine::AccountPlatform::Init(TANKRANK_CLIENT_ID);
    if (btn_login) loginAgain_ = btn_login->onClick.AddListener([this] { LoginAgain(); });
    ShowLoginButton(false);
    StartCoroutine(TTLogin());
}

void TapTapLogin::LoginAgain() {
    // Hidden before the routine starts, so a second tap cannot launch another attempt beside the
    // running one.
    ShowLoginButton(false);
    StartCoroutine(TTLogin());
}

void TapTapLogin::ShowLoginButton(bool shown) {
    if (btn_login) btn_login->gameObject().SetActive(shown);
}

engine::Routine TapTapLogin::TTLogin() {
    auto query = engine::AccountPlatform::GetCurrentAccessToken();
    co_await query->Wait();
    if (query->Succeeded()) {
        engine::Log::Info("已登录");
        LoadToGame();
        co_return;
    }
    engine::Log::Info("当前未登录");
    auto login = engine::AccountPlatform::Login();
    co_await login->Wait();
    if (login->Succeeded()) {
        engine::Log::Info("TapTap 登录成功");
        LoadToGame();
    } else if (const auto& error = login->platformError()) {
        // Any error the platform reports ends here and is logged as a cancelled login, whatever
        // its code.
        engine::Log::Info("encounter exception:{} message:{}", error->code, error->message);
        engine::Log::Info("登录取消");
    }
    // Any other failure: nothing is written and the screen stays.
    ShowLoginButton(true);  // the player may ask again; the game does not
}

void TapTapLogin::LoadToGame() { engine::SceneManager::LoadScene("home"); }

}  // namespace tankrank
