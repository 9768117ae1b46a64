/*
 * Lowers the limit and ignores the signal, and undoes both only if the limit took hold.
 */
#include "support/FileSizeLimit.h"

namespace test_support {

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    if (::getrlimit(RLIMIT_FSIZE, &saved_) != 0) return;
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved_;
    // The hard limit stays, so the old soft limit can be restored without privileges.
    small.rlim_cur = bytes;
    active_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    if (!active_) std::signal(SIGXFSZ, oldHandler_);
}

FileSizeLimit::~FileSizeLimit() {
    if (!active_) return;
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
}

}  // namespace test_support
