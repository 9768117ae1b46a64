#pragma once
// The login platform as the game sees it: a small local stand-in for an account service's SDK.
// It keeps one session per data directory (AccountSession) and shows its own login sheet
// (AccountSheet) over the game when asked to log a user in.
//
//   Init(clientId)            once, before the other calls (a later call replaces the identifier)
//   GetCurrentAccessToken()   completes with the stored session's token; fails with NotLoggedIn
//                             when nobody is logged in
//   Login()                   shows the sheet; completes with a new token on "log in", fails with
//                             Cancelled on "cancel"
//
// Both calls are asynchronous: they return at once with a pending AccountTask, which the engine
// completes on the game thread at the start of a later frame (Pump). The game keeps running
// meanwhile. Nothing here writes a token anywhere but the session file.
#include "platform/account/AccountTask.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AccountPlatform {
public:
    static void Init(std::string_view clientId);
    [[nodiscard]] static bool IsInitialized();
    [[nodiscard]] static std::shared_ptr<AccountTask> GetCurrentAccessToken();
    [[nodiscard]] static std::shared_ptr<AccountTask> Login();

    // ---- host side: command line, engine, tests ----
    /// The app's client identifier, a build setting (CMake TANKRANK_CLIENT_ID).
    [[nodiscard]] static std::string_view BuildClientId();
    /// Sets who is logged in before the game asks (--account): logged in keeps a valid session of
    /// `clientId` or issues a new one; logged out removes the session. False, after a log line,
    /// when the session file cannot be written or removed.
    static bool SetLoggedIn(bool loggedIn, std::string_view clientId = BuildClientId());
    /// Completes the tasks that are due. The engine calls it at the start of every frame.
    static void Pump();
    /// Whether the login sheet is waiting for an answer.
    [[nodiscard]] static bool SheetOpen();
    /// Forgets the identifier and every pending call, as a new process would.
    static void Reset();

    // ---- the sheet's side ----
    /// The user answered the sheet: log in (true) or cancel (false).
    static void AnswerSheet(bool logIn);
    /// The sheet went away without an answer (its scene ended, the app quit).
    static void SheetGone();
};

}  // namespace engine
