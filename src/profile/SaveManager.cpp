/*
 * Reads, writes, empties and resets the single profile file. Loading gives nothing for a file that
 * is missing, empty or unusable, and Game::Load answers that by storing the default profile, so
 * bytes worth keeping must be set aside before the load returns. Failed writes are logged,
 * reported through DataDirectory and, except in Clear, returned as false.
 */
#include "profile/SaveManager.h"

#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/io/DamagedFile.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/DateTime.h"
#include "platform/io/FileIO.h"

#include <fmt/format.h>

#include <filesystem>

namespace tankrank {

ENGINE_REGISTER_COMPONENT(SaveManager)

void SaveManager::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Operation("Clear", &SaveManager::Clear);
}

void SaveManager::Awake() { _savePath = engine::DataDirectory::Join(kFileName); }

// Builds the path on first use as well, so the other methods work even when called before Awake.
const std::string& SaveManager::savePath() {
    if (_savePath.empty()) _savePath = engine::DataDirectory::Join(kFileName);
    return _savePath;
}

bool SaveManager::SaveToFile(const PlayerSave& p) {
    const std::string text = p.ToJsonText();
    std::string error;
    if (!engine::DataDirectory::WriteFile(savePath(), text, error)) {
        engine::Log::Error("The profile could not be saved to {}: {}", savePath(), error);
        engine::DataDirectory::ReportWriteFailure();
        return false;
    }
    engine::Log::Detail(text);  // the whole profile: the log file keeps it, the terminal does not
    return true;
}

std::optional<PlayerSave> SaveManager::LoadPlayer() {
    using Status = engine::FileIO::ReadResult::Status;
    engine::FileIO::ReadResult read = engine::FileIO::Read(savePath());
    switch (read.status) {
        case Status::Missing: return std::nullopt;  // the first run
        case Status::Refused:
            // Left alone: it is not ours to move or replace, and saving will say so.
            engine::Log::Error("{} is left alone ({}); the default profile is used and cannot be saved", savePath(),
                               read.error);
            return std::nullopt;
        // Keep has to run before the return, because the caller saves the default profile under
        // this name right afterwards.
        case Status::Failed: engine::DamagedFile::Keep(savePath(), read.error); return std::nullopt;
        case Status::Read: break;
    }
    if (read.data.empty()) return std::nullopt;  // emptied by Clear: not damage
    std::string fault;
    std::optional<PlayerSave> save = PlayerSave::FromJsonText(read.data, &fault);
    if (!save) {
        // Keep the old bytes before the default profile is written over the name.
        engine::DamagedFile::Keep(savePath(), fault);
        engine::Log::Warning("{} holds no readable profile; the default profile replaces it", kFileName);
        return std::nullopt;
    }
    // The result is not needed: a corrected record is still usable, for example rank 25 becomes
    // 19. Game::Load then remembers the corrected form as last written, so the file keeps the old
    // number until the profile next changes.
    save->BringIntoRange(kFileName);
    return save;
}

// Empties the file instead of deleting it; LoadPlayer treats zero length as no profile. The player
// in memory is untouched, so the next change to it writes that profile back. Reset is the way to
// replace both.
void SaveManager::Clear() {
    std::string error;
    if (!engine::DataDirectory::WriteFile(savePath(), "", error)) {
        engine::Log::Error("The save file {} could not be cleared: {}", savePath(), error);
        engine::DataDirectory::ReportWriteFailure();
    }
}

// The order matters: read the old file, store its backup, and only then overwrite it. Each failure
// returns false, and Game::ResetProfile changes the player in memory only after true.
bool SaveManager::Reset(const PlayerSave& fresh) {
    using Status = engine::FileIO::ReadResult::Status;
    auto failed = [this](const std::string& why) {
        engine::Log::Error("The saved profile could not be reset: {}", why);
        engine::DataDirectory::ReportWriteFailure();
        return false;
    };
    std::string error;
    engine::FileIO::ReadResult old = engine::FileIO::Read(savePath());
    // A file that exists but cannot be read cannot be backed up either, so the reset stops here. A
    // missing or empty file has nothing to keep and skips the backup.
    if (old.status == Status::Refused || old.status == Status::Failed) return failed(savePath() + ": " + old.error);
    if (old.status == Status::Read && !old.data.empty()) {
        const engine::DateTime t = engine::DateTime::Now();
        const std::string base = fmt::format("{}.reset-{:04}{:02}{:02}-{:02}{:02}{:02}", savePath(), t.Year(),
                                             t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second());
        std::string backup = base;
        std::error_code ec;
        // Two resets within one second share a base name, so the second gets "-01" and the next
        // "-02". symlink_status looks at the link itself, which makes a link with no target count
        // as a taken name too.
        for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(backup, ec)) && n < 100; ++n)
            backup = fmt::format("{}-{:02}", base, n);
        if (!engine::DataDirectory::WriteFile(backup, old.data, error)) return failed(error);
        engine::Log::Info("The old profile is kept as {}", std::filesystem::path(backup).filename().string());
    }
    if (!engine::DataDirectory::WriteFile(savePath(), fresh.ToJsonText(), error)) return failed(error);
    engine::Log::Detail(fresh.ToJsonText());
    return true;
}

}  // namespace tankrank
