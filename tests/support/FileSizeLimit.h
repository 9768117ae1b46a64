#pragma once
// A file size limit on this process for the life of the object, so that write(2) fails part way
// (even for root): the way to test a disk that fills up during a save. SIGXFSZ is ignored
// meanwhile, so the write returns an error instead of ending the process.
#include <sys/resource.h>

#include <csignal>

namespace test_support {

class FileSizeLimit {
public:
    /// Limits every file this process writes to `bytes`.
    explicit FileSizeLimit(rlim_t bytes);
    /// Puts the old limit and the old SIGXFSZ handler back.
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    /// False when the limit could not be set (the test should stop: its write would succeed).
    [[nodiscard]] bool active() const { return active_; }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = SIG_DFL;
    bool active_ = false;
};

}  // namespace test_support
