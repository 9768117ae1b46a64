#pragma once
// The rival roster: draws rivals from the roster table that ships with the game (a comma-separated
// text asset) and keeps them between runs in "npcSave.bytes", an indented JSON array of stored
// profiles in the data directory, written whole and atomically.
//
// Roster table: lines split at "\n"; the first line is a header; each other line, trimmed at
// both ends (not per field), holds Uid, Name, Gender, Nationality, Avatar, Rank, Badge (fields
// after the seventh are ignored). Lines that are empty, short or hold a non-integer where a
// number belongs yield no rival.
#include "platform/core/Component.h"
#include "profile/Player.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class TextAsset;
}

namespace tankrank {

class NPCDataReader : public engine::Component {
    ENGINE_COMPONENT(NPCDataReader, engine::Component)
public:
    static constexpr const char* kFileName = "npcSave.bytes";
    /// A store larger than this, or holding more rivals than kMaxStoredRivals, is taken as damaged:
    /// no roster of this game comes near either, and a runaway file must not stall the home screen.
    static constexpr std::size_t kMaxStoreBytes = 1u << 20;
    static constexpr std::size_t kMaxStoredRivals = 2000;

    /// The roster table.
    std::shared_ptr<engine::TextAsset> npcDataFile;
    /// The rivals of the last draw, one per Uid, in draw order.
    std::vector<Models::Player> npcPlayerDictionary;
    /// Full path of the store, fixed when the component is created.
    std::string jsonFilePath;

    /// A fresh set of rivals from `count` draws of roster lines (each line drawn at most once,
    /// from a generator seeded anew). Draws stop early when the pool runs out; a second line with
    /// a Uid already drawn is ignored (the first rival stays).
    void ReadNPCDataFromCSV(int count);
    /// Writes the rivals over the whole store. False (logged) when it cannot be written.
    bool SaveNPCJson(const std::vector<Models::Player>& listNPC);
    /// The stored rivals in array order, or nothing when the store is missing, empty, null,
    /// damaged or too large (logged, except a missing file). `[]` is an empty list.
    [[nodiscard]] std::optional<std::vector<Models::Player>> LoadNPCData();

    /// One roster line (already trimmed) as a rival, or nothing when it yields none.
    [[nodiscard]] static std::optional<Models::Player> ParseLine(std::string_view line);
    /// An optional sign and decimal digits, with optional spaces around them; nothing otherwise
    /// (also beyond 32 bits).
    [[nodiscard]] static std::optional<int> ParseInt(std::string_view field);
    /// The pool of a table: its lines after the header, untrimmed (empty lines included).
    [[nodiscard]] static std::vector<std::string> PoolOf(std::string_view table);
    /// Every line of `table` that yields no rival or repeats a Uid, and every value outside its
    /// list, as "line N: problem" (1-based line numbers; the final empty line is not reported).
    /// With `skipped`, the lines that yield no rival (empty, short, not a number where one
    /// belongs: a draw skips them) go there instead.
    [[nodiscard]] static std::vector<std::string> CheckTable(std::string_view table, int avatarCount,
                                                             std::vector<std::string>* skipped = nullptr);

    void Awake() override;
    void Validate(engine::ValidationContext& ctx) const override;
    void Reflect(engine::Reflector& r) override;

private:
    [[nodiscard]] const std::string& StorePath();
};

}  // namespace tankrank
