#include "platform/account/AccountTask.h"

namespace engine {

WaitUntil AccountTask::Wait() const {
    // The routine's frame keeps the task alive for as long as it waits.
    std::shared_ptr<const AccountTask> self = shared_from_this();
    return WaitUntil{[self] { return self->IsDone(); }};
}

void AccountTask::Succeed(AccessToken token) {
    if (done_) return;
    token_ = std::move(token);
    done_ = true;
}

void AccountTask::Fail(AccountError error) {
    if (done_) return;
    error_ = std::move(error);
    done_ = true;
}

void AccountTask::FailOther(std::string description) {
    if (done_) return;
    failure_ = std::move(description);
    done_ = true;
}

}  // namespace engine
