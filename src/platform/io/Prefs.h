#pragma once
// The key-value preference store: whole numbers and texts under text keys, kept in memory and
// written to "prefs.json" in the data directory on Save. Game thread only.
//
// The file is loaded on first access. A damaged file reads as empty and is moved aside
// (DamagedFile) before anything can replace it. Entries that are neither 32-bit whole numbers nor
// texts are dropped at load (with a log line, the file kept aside the same way); 5.0 reads as 5.
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    static constexpr std::string_view FileName = "prefs.json";

    /// The integer under `key`; `def` when absent or when the key holds a text.
    [[nodiscard]] static int GetInt(std::string_view key, int def = 0);
    static void SetInt(std::string_view key, int value);
    /// The text under `key`; `def` when absent or when the key holds an integer.
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view def = "");
    static void SetString(std::string_view key, std::string_view value);
    /// True when the key holds a value of either kind.
    [[nodiscard]] static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Writes every entry to the file it was loaded from, atomically. False (logged) on failure;
    /// the values stay in memory either way.
    static bool Save();

    /// Forgets the in-memory values without saving; the next access loads the file again from the
    /// current data directory.
    static void Reset();
};

}  // namespace engine
