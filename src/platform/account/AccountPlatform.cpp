#include "platform/account/AccountPlatform.h"

#include "platform/account/AccountSession.h"
#include "platform/account/AccountSheet.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
namespace {

// The shared pointer keeps the task alive until its completion has run, even if the caller drops
// its own copy.
struct Due {
    std::shared_ptr<AccountTask> task;
    std::function<void(AccountTask&)> complete;
};

struct PlatformState {
    // Empty means Init has not been called; an empty string passed to Init still counts as
    // initialised.
    std::optional<std::string> clientId;
    std::vector<Due> due;                    ///< completed at the next Pump, in order
    std::shared_ptr<AccountTask> loginTask;  ///< the open sheet's call
};

PlatformState& state() {
    static PlatformState s;
    return s;
}

std::shared_ptr<AccountTask> Schedule(std::function<void(AccountTask&)> complete) {
    auto task = std::make_shared<AccountTask>();
    state().due.push_back({task, std::move(complete)});
    return task;
}

// Used for a login task the caller already holds, where Schedule would create a new one.
void ScheduleOn(const std::shared_ptr<AccountTask>& task, std::function<void(AccountTask&)> complete) {
    state().due.push_back({task, std::move(complete)});
}

std::function<void(AccountTask&)> Failing(int code, std::string message) {
    return [code, message = std::move(message)](AccountTask& t) { t.Fail({code, message}); };
}

std::function<void(AccountTask&)> NotInitialized() {
    return Failing(AccountError::NotInitialized, "the login platform is not initialised");
}

}  // namespace

std::string_view AccountPlatform::BuildClientId() { return TANKRANK_CLIENT_ID; }

void AccountPlatform::Init(std::string_view clientId) { state().clientId = std::string(clientId); }

bool AccountPlatform::IsInitialized() { return state().clientId.has_value(); }

std::shared_ptr<AccountTask> AccountPlatform::GetCurrentAccessToken() {
    if (!IsInitialized()) return Schedule(NotInitialized());
    // The session is read when the answer is due, so it reflects the latest login or logout.
    return Schedule([clientId = *state().clientId](AccountTask& t) {
        if (std::optional<AccountSession> s = AccountSession::Load(clientId)) t.Succeed(s->token);
        else t.Fail({AccountError::NotLoggedIn, "no user is logged in"});
    });
}

std::shared_ptr<AccountTask> AccountPlatform::Login() {
    PlatformState& s = state();
    if (!IsInitialized()) return Schedule(NotInitialized());
    if (s.loginTask) return Schedule(Failing(AccountError::Busy, "a login is already in progress"));
    if (!Engine::TryCurrent()) return Schedule(Failing(AccountError::NoScreen, "no screen to show the login sheet on"));
    auto task = std::make_shared<AccountTask>();
    // The task is parked before the sheet opens, so an answer given while Open is still running
    // would find it.
    s.loginTask = task;
    AccountSheet::Open(*s.clientId);
    return task;
}

void AccountPlatform::AnswerSheet(bool logIn) {
    PlatformState& s = state();
    // Emptying the slot first lets a new Login start and makes a repeated answer, or a SheetGone
    // after the answer, do nothing.
    std::shared_ptr<AccountTask> task = std::exchange(s.loginTask, nullptr);
    if (!task) return;
    if (!logIn) {
        ScheduleOn(task, Failing(AccountError::Cancelled, "login cancelled by the user"));
        return;
    }
    std::string error;
    std::optional<AccountSession> session = AccountSession::Issue(s.clientId.value_or(""), error);
    if (!session) {
        ScheduleOn(task, [error](AccountTask& t) { t.FailOther(error); });
        return;
    }
    // The user is logged in either way; a session that cannot be kept only means the next start
    // asks again.
    if (!session->Store(error)) Log::Warning("The login session could not be kept: {}", error);
    // The token is copied into the completion because the session is local and gone by the time
    // Pump runs.
    ScheduleOn(task, [token = session->token](AccountTask& t) { t.Succeed(token); });
}

void AccountPlatform::SheetGone() {
    std::shared_ptr<AccountTask> task = std::exchange(state().loginTask, nullptr);
    if (task) ScheduleOn(task, Failing(AccountError::Interrupted, "the login sheet closed before an answer"));
}

// Needs no Init, since the client id is passed in. Unlike AnswerSheet, it treats a session that
// cannot be stored as a failure, because no task carries the token onwards.
bool AccountPlatform::SetLoggedIn(bool loggedIn, std::string_view clientId) {
    std::string error;
    if (!loggedIn) {
        if (AccountSession::Erase(error)) return true;
        Log::Error("Cannot log out: {}", error);
        return false;
    }
    // An existing session is kept, so repeated calls do not replace its token.
    if (AccountSession::Load(clientId)) return true;
    std::optional<AccountSession> session = AccountSession::Issue(std::string(clientId), error);
    if (session && session->Store(error)) return true;
    Log::Error("Cannot log in: {}", error);
    return false;
}

void AccountPlatform::Pump() {
    // Completions scheduled while these run wait for the next frame.
    std::vector<Due> due = std::exchange(state().due, {});
    // The loop walks a local vector, so a completion that makes a new request can grow the shared
    // queue without invalidating the references used here.
    for (Due& d : due) d.complete(*d.task);
}

bool AccountPlatform::SheetOpen() { return state().loginTask != nullptr; }

// Queued completions are dropped without running, so tasks still waiting get no answer from here.
void AccountPlatform::Reset() { state() = PlatformState{}; }

}  // namespace engine
