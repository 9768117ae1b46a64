#pragma once
// Keeps a store file that cannot be read before anything is written over it: the old bytes are
// renamed to "<name>.damaged-<yyyyMMdd-HHmmss>" beside it, the newest five such copies per store
// are kept, and one log line names the file, the first fault found in it and the copy. Used by
// every store of the data directory (profile, rivals, preferences, login session), so that a
// player's progress is never silently replaced by a default.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DamagedFile {
public:
    /// Copies kept per store; older ones are removed when a new one is made.
    static constexpr int KeptCopies = 5;

    /// Moves `path` aside and logs "<name> cannot be read (<fault>); its bytes are kept as <copy>".
    /// Returns the copy's path, or nothing (logged) when there is no such file or it cannot be moved.
    static std::optional<std::string> Keep(const std::string& path, std::string_view fault);

    /// The kept copies of `path`, oldest first.
    [[nodiscard]] static std::vector<std::string> Copies(const std::string& path);
};

}  // namespace engine
