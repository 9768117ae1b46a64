/*
 * Forks a child for each run, drops root's rights there if it has them, and hands the result back
 * through the exit status, so the test process itself keeps its user.
 */
#include "support/OtherUser.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace test_support {

int OtherUser::Run(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        // Groups and gid go first: after setuid the child may no longer change them.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kGid) != 0 || ::setuid(kUid) != 0))
            ::_exit(126);
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 126) return -1;
    return WEXITSTATUS(status);
}

int OtherUser::Shell(const std::string& command) {
    return Run([&] {
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : 125;
    });
}

void OtherUser::Own(const std::filesystem::path& path) {
    if (::geteuid() == 0) [[maybe_unused]]
        int ignored = ::chown(path.c_str(), kUid, kGid);
}

}  // namespace test_support
