#pragma once
// The app's persistent data directory: the save files, the rival store, the preference store and the
// login session live here. Chosen once at start (--data-dir), otherwise SDL's per-user preference path.
#include <functional>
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

    /// Checks that files can be written in the directory (a probe file is made and removed), and
    /// removes temporary files that interrupted saves left there. False, logged and reported as a
    /// write failure, when the directory is unusable.
    static bool Prepare();

    /// Takes the directory for this process: an advisory lock (flock) on the directory itself, held
    /// until Unlock or the end of the process (a killed process lets go too). False, with a log
    /// line, when another running copy of the game holds it: this one must not write there, so
    /// HeldElsewhere() turns true, every WriteFile is refused and the run ends with a failure code.
    static bool Lock();
    static void Unlock();
    /// True after a Lock that found the directory taken by another process (until Unlock).
    [[nodiscard]] static bool HeldElsewhere();

    /// How every store writes its file in the directory: FileIO::WriteAtomic, refused (false with
    /// `error`) while the directory is held elsewhere, since the other copy's progress would be lost.
    static bool WriteFile(const std::string& path, std::string_view data, std::string& error,
                          unsigned permissions = 0666);
    /// Removes a store's file (nothing to do when it is missing); refused like WriteFile.
    static bool RemoveFile(const std::string& path, std::string& error);

    /// Each store calls this when it could not write its file (after its own log line): the player
    /// is told (onWriteFailure; not again while the directory is held elsewhere, which the player
    /// was told at start) and the app ends with a failure code.
    static void ReportWriteFailure();
    /// True once a write failed since the last ResetWriteFailures.
    [[nodiscard]] static bool WriteFailed();
    static void ResetWriteFailures();
    /// Installed by the app to tell the player; called on every reported failure.
    static inline std::function<void()> onWriteFailure;
};

}  // namespace engine
