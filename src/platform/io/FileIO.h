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

    /// WriteAtomic syncs the file and the directory to the disk. Only harnesses that write thousands
    /// of throw-away files a second (the fuzz targets) turn this off; the rename stays atomic.
    static inline bool syncToDisk = true;

    /// What reading a whole file found.
    struct ReadResult {
        enum class Status {
            Read,     ///< `data` holds the bytes
            Missing,  ///< no such file (a first run)
            Refused,  ///< not ours to read: not a regular file (a FIFO, a device, a directory: never opened
                      ///< for blocking reads), or one this user may not read. Not damage: leave it alone.
            Failed,   ///< a regular file that could not be read, or one larger than MaxReadSize
        };
        Status status = Status::Missing;
        std::string data;
        std::string error;  ///< why, for Refused and Failed: a phrase such as "it is not a regular file"
    };
    /// Reads the whole file without logging. Never blocks on a FIFO or a device.
    [[nodiscard]] static ReadResult Read(const std::string& path);

    /// The file's bytes; nullopt when it is missing (silently: a first run has no files), is not a
    /// regular file, cannot be read, or is larger than MaxReadSize (each logged).
    [[nodiscard]] static std::optional<std::string> ReadAll(const std::string& path);

    /// Replaces the file with `data` so that a crash at any moment leaves either the old or the new
    /// content: a temporary file in the same directory is written and synced, renamed over `path`,
    /// and the directory is synced. On failure the old file is untouched, the temporary file is
    /// removed and false is returned; the reason goes to `*error` when given, else to the log.
    /// `permissions` (before the umask) apply to the new file from its creation: 0600 keeps a
    /// secret unreadable by others at every moment. A path that exists but is not a regular file
    /// (a FIFO, a device, a directory), or a file this user may not read, is refused: it is not
    /// ours to replace.
    static bool WriteAtomic(const std::string& path, std::string_view data, std::string* error = nullptr,
                            unsigned permissions = 0666);

    /// Removes the temporary files that an interrupted WriteAtomic left in `dir` (those of processes
    /// that no longer run, and this process's own: call it before this process writes). Returns
    /// how many were removed.
    static int RemoveStaleTemporaries(const std::string& dir);

    /// Called after a data file was written, renamed or removed. In the browser the data directory
    /// is a folder in memory backed by IndexedDB: this has the page copy it there now, so a save
    /// survives a closed tab. Natively the file is already on the disk and nothing happens.
    static void Changed();
};

}  // namespace engine
