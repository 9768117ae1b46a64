#pragma once
// Whole-file reads and crash-safe whole-file writes for the data files.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileIO {
public:
    /// Larger files are refused: nothing the game stores comes near this.
    static constexpr std::size_t MaxReadSize = 64u << 20;

    /// The file's bytes; nullopt when it is missing (silently: a first run has no files) or cannot be
    /// read (logged), or is larger than MaxReadSize (logged).
    [[nodiscard]] static std::optional<std::string> ReadAll(const std::string& path);

    /// Replaces the file with `data` so that a crash at any moment leaves either the old or the new
    /// content: a temporary file in the same directory is written and synced, renamed over `path`,
    /// and the directory is synced. On failure the old file is untouched, the temporary file is
    /// removed and false is returned; the reason goes to `*error` when given, else to the log.
    /// `permissions` (before the umask) apply to the new file from its creation: 0600 keeps a
    /// secret unreadable by others at every moment.
    static bool WriteAtomic(const std::string& path, std::string_view data, std::string* error = nullptr,
                            unsigned permissions = 0666);
};

}  // namespace engine
