#pragma once
// The app's persistent data directory: the save files, the rival store, the preference store and the
// login session live here. Chosen once at start (--data-dir), otherwise SDL's per-user preference path.
#include <string>
#include <string_view>

namespace engine {

class DataDirectory {
public:
    /// Uses `dir` from now on, creating it (and its parents) when missing. An empty text goes back to
    /// the default. Returns false, after a log line, when the directory cannot be created; it is still
    /// used then, so later writes fail with their own messages instead of landing somewhere unexpected.
    /// The preference store keeps the file it loaded: call Prefs::Reset() to switch it over.
    static bool Set(std::string dir);
    /// The directory, always ending in '/'.
    [[nodiscard]] static const std::string& Get();
    /// Get() + fileName.
    [[nodiscard]] static std::string Join(std::string_view fileName);
};

}  // namespace engine
