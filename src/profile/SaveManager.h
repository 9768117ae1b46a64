#pragma once
// Reads and writes the player's save file "playerSave.bytes" in the data directory: one compact
// JSON object (see PlayerSave), written whole and atomically, so a crash during a save leaves the
// old profile in place.
#include "platform/core/Component.h"
#include "profile/PlayerSave.h"

#include <optional>
#include <string>

namespace tankrank {

class SaveManager : public engine::Component {
    ENGINE_COMPONENT(SaveManager, engine::Component)
public:
    static constexpr const char* kFileName = "playerSave.bytes";

    void Awake() override;

    /// Writes `p` as compact JSON over the whole file, then logs the same text. False, with a log
    /// line naming the file, when it cannot be written (the old file then stays as it was).
    bool SaveToFile(const PlayerSave& p);
    /// The stored record, or nothing when the file is missing, empty, null, damaged, or not a
    /// profile. A Rank or Gender out of range is brought into range (logged). A file that holds
    /// something but no readable profile is first moved aside (engine::DamagedFile), so the default
    /// profile written next never destroys it.
    [[nodiscard]] std::optional<PlayerSave> LoadPlayer();
    /// Empties the file (it stays, with length 0); the player in memory is untouched.
    void Clear();
    /// Replaces the stored profile by `fresh` in one atomic write, after keeping the old bytes as
    /// "playerSave.bytes.reset-<yyyyMMdd-HHmmss>" beside it: at every moment the save file holds
    /// the old profile or the fresh one. False (logged, told as a write failure) when the backup or
    /// the write fails; the old file is then as it was.
    bool Reset(const PlayerSave& fresh);

    /// Full path of the save file, fixed when the component is created.
    [[nodiscard]] const std::string& savePath();

    void Reflect(engine::Reflector& r) override;

private:
    std::string _savePath;
};

}  // namespace tankrank
