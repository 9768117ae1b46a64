#pragma once
// One asynchronous call to the login platform. It never completes inside the call that made it:
// the platform resolves it on the game thread at the start of a later frame, and a routine waits
// for it without blocking the game:
//
//   auto query = engine::AccountPlatform::GetCurrentAccessToken();
//   co_await query->Wait();
//   if (query->Succeeded()) ...
//
// A task ends in exactly one of: success (with a token), a platform error (code and message), or
// another failure (a description only).
#include "platform/account/AccessToken.h"
#include "platform/account/AccountError.h"
#include "platform/core/Routine.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

class AccountTask : public std::enable_shared_from_this<AccountTask> {
public:
    [[nodiscard]] bool IsDone() const { return done_; }
    [[nodiscard]] bool Succeeded() const { return done_ && token_.has_value(); }
    /// The token of a successful call.
    [[nodiscard]] const std::optional<AccessToken>& token() const { return token_; }
    /// The platform error of a failed call, when it failed with one.
    [[nodiscard]] const std::optional<AccountError>& platformError() const { return error_; }
    /// The description of a failure that is not a platform error.
    [[nodiscard]] const std::optional<std::string>& otherFailure() const { return failure_; }

    /// For co_await in a routine: resumes in the routine phase of the frame the result arrived.
    [[nodiscard]] WaitUntil Wait() const;

    // Completion, used by the platform only (each task completes once; later calls are ignored).
    void Succeed(AccessToken token);
    void Fail(AccountError error);
    void FailOther(std::string description);

private:
    bool done_ = false;
    std::optional<AccessToken> token_;
    std::optional<AccountError> error_;
    std::optional<std::string> failure_;
};

}  // namespace engine
