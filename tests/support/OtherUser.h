#pragma once
// Runs test code as a user that the file-system permissions apply to. Root reads a file of mode
// 000 anyway, so as root the code runs in a child process switched to "nobody"; any other user is
// bound by mode 000 on its own files, and the code runs in a child process unchanged.
#include <filesystem>
#include <functional>
#include <string>

namespace test_support {

class OtherUser {
public:
    /// The user the child runs as (nobody).
    static constexpr unsigned kUid = 65534, kGid = 65534;

    /// Runs `body` in a child process as that user and returns what it returned (0-125), or -1 when
    /// the child could not be made or switched.
    static int Run(const std::function<int()>& body);
    /// Runs a shell command line as that user; its exit code, or -1.
    static int Shell(const std::string& command);
    /// Gives `path` to that user (as root; nothing otherwise), so that it may write there.
    static void Own(const std::filesystem::path& path);
};

}  // namespace test_support
