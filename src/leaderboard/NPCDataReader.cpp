/*
 * Draws a random roster of rivals from a comma-separated table, stores it as JSON and reads it
 * back. A draw runs from PoolOf through ParseLine into npcPlayerDictionary; saving and loading
 * share StorePath and convert through PlayerSave. LoadNPCData returns nothing when there is no
 * usable store and leaves it to the caller to draw and save a new roster. CheckTable splits and
 * parses with the same functions as the draw, so what it reports as no rival is what a draw would
 * skip.
 */
#include "leaderboard/NPCDataReader.h"

#include "display/PictureList.h"
#include "platform/core/LoadReport.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/data/TextAsset.h"
#include "platform/io/DamagedFile.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/FileIO.h"
#include "platform/io/JsonReader.h"
#include "platform/io/Random.h"
#include "platform/io/RandomGenerator.h"
#include "platform/ui/Utf8.h"
#include "profile/PlayerSave.h"

#include <charconv>
#include <filesystem>
#include <set>
#include <system_error>

namespace tankrank {

ENGINE_REGISTER_COMPONENT(NPCDataReader)

namespace {

bool IsRosterSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view TrimRosterLine(std::string_view s) {
    while (!s.empty() && IsRosterSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsRosterSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Splits at every comma, with no quoting, so a comma inside a name would shift the fields after
// it. Empty fields are kept: "a,,b" gives three. The views point into `line` and last only as long
// as its text.
std::vector<std::string_view> SplitRosterFields(std::string_view line) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        const size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            out.push_back(line.substr(start));
            return out;
        }
        out.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

}  // namespace

void NPCDataReader::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("npcDataFile", npcDataFile);
}

void NPCDataReader::Awake() { jsonFilePath = engine::DataDirectory::Join(kFileName); }

const std::string& NPCDataReader::StorePath() {
    // Covers a call that comes before Awake has set the path.
    if (jsonFilePath.empty()) jsonFilePath = engine::DataDirectory::Join(kFileName);
    return jsonFilePath;
}

// Accepts blanks around the number, one optional sign and then digits only, so "+7" gives 7 while
// "- 5", "1.5" and an empty field give nothing. The sign is taken off by hand because
// std::from_chars does not accept a plus.
std::optional<int> NPCDataReader::ParseInt(std::string_view field) {
    std::string_view s = field;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    for (char c : s)
        if (c < '0' || c > '9') return std::nullopt;
    long long magnitude = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    // Digits too many even for long long end here with an error code.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    const long long value = negative ? -magnitude : magnitude;
    // The range is tested after the sign is applied, so -2147483648 passes and 2147483648 does
    // not.
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<Models::Player> NPCDataReader::ParseLine(std::string_view line) {
    if (line.empty()) return std::nullopt;
    const std::vector<std::string_view> f = SplitRosterFields(line);
    // Fields after the seventh are ignored.
    if (f.size() < 7) return std::nullopt;
    const std::optional<int> gender = ParseInt(f[2]), avatar = ParseInt(f[4]), rank = ParseInt(f[5]),
                             badge = ParseInt(f[6]);
    if (!gender || !avatar || !rank || !badge) return std::nullopt;
    // The casts let numbers outside the enums through; CheckTable is where those are reported.
    return Models::Player(std::string(f[0]), std::string(f[1]), std::string(f[3]), *badge,
                          static_cast<Models::Rank>(*rank), static_cast<Models::Gender>(*gender), *avatar);
}

// Cuts the table into owned lines without trimming them. A final newline leaves one empty line at
// the end: "h\na\nb\n" gives "a", "b" and "".
std::vector<std::string> NPCDataReader::PoolOf(std::string_view table) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t nl = table.find('\n', start);
        if (nl == std::string_view::npos) {
            lines.emplace_back(table.substr(start));
            break;
        }
        lines.emplace_back(table.substr(start, nl - start));
        start = nl + 1;
    }
    // There is a first line to erase even for an empty table, since the loop above adds the
    // remainder before it stops.
    lines.erase(lines.begin());  // the header, whatever it holds
    return lines;
}

// Draws without replacement. Each draw uses up one of the `count` tries even when its line is
// malformed or repeats a Uid, so five draws that meet one bad line and one repeat yield three
// rivals. The roster held before is replaced only at the end, and a missing table leaves it empty.
void NPCDataReader::ReadNPCDataFromCSV(int count) {
    std::vector<Models::Player> drawn;
    std::vector<std::string> pool = PoolOf(npcDataFile ? std::string_view(npcDataFile->text) : std::string_view());
    // A fresh seed, so every new roster differs; a run with --seed replays its roster too.
    engine::RandomGenerator random = engine::Random::Fresh();
    for (int i = 0; i < count && !pool.empty(); ++i) {
        const int index = random.Range(0, static_cast<int>(pool.size()));
        // Copied into a string of its own, because the trimmed view points into the pool entry
        // that the next line erases.
        const std::string line(TrimRosterLine(pool[static_cast<size_t>(index)]));
        pool.erase(pool.begin() + index);
        std::optional<Models::Player> rival = ParseLine(line);
        if (!rival) continue;
        const bool known =
            std::any_of(drawn.begin(), drawn.end(), [&](const Models::Player& p) { return p.Uid == rival->Uid; });
        if (!known) drawn.push_back(std::move(*rival));
    }
    npcPlayerDictionary = std::move(drawn);
}

bool NPCDataReader::SaveNPCJson(const std::vector<Models::Player>& listNPC) {
    engine::Json array = engine::Json::array();
    for (const Models::Player& p : listNPC) array.push_back(PlayerSave(p).ToJson());
    // With the replace handler, bytes that are not valid UTF-8 become replacement characters; the
    // default handler would throw and lose the save.
    const std::string text = array.dump(2, ' ', false, engine::Json::error_handler_t::replace);
    std::string error;
    if (!engine::DataDirectory::WriteFile(StorePath(), text, error)) {
        engine::Log::Error("The rivals could not be saved to {}: {}", StorePath(), error);
        engine::DataDirectory::ReportWriteFailure();
        return false;
    }
    return true;
}

std::optional<std::vector<Models::Player>> NPCDataReader::LoadNPCData() {
    using Status = engine::FileIO::ReadResult::Status;
    // Whatever cannot be read is first moved aside with its fault (engine::DamagedFile), so the new
    // roster written next never destroys the rivals' progress.
    auto damaged = [this](const char* why, const std::string& fault) {
        // Returning std::nullopt from here lets each check below keep the file, log the reason and
        // leave in one statement.
        engine::DamagedFile::Keep(StorePath(), fault);
        engine::Log::Warning("{} {}; a new roster replaces it", kFileName, why);
        return std::nullopt;
    };
    std::error_code ec;
    const auto size = std::filesystem::file_size(StorePath(), ec);
    // The size is checked before the read, so an oversized file is never pulled into memory. An
    // error from file_size, as for a missing file, is not judged here: the read below reports it
    // by its status.
    if (!ec && size > kMaxStoreBytes) {
        engine::DamagedFile::Keep(StorePath(), fmt::format("{} bytes, more than {}", size, kMaxStoreBytes));
        engine::Log::Warning("{} is too large ({} bytes); a new roster replaces it", kFileName, size);
        return std::nullopt;
    }
    engine::FileIO::ReadResult read = engine::FileIO::Read(StorePath());
    switch (read.status) {
        case Status::Missing: return std::nullopt;  // the first visit
        case Status::Refused:
            engine::Log::Error("{} is left alone ({}); a new roster is used and cannot be saved", StorePath(),
                               read.error);
            return std::nullopt;
        case Status::Failed: return damaged("cannot be read", read.error);
        case Status::Read: break;
    }
    // An empty file holds nothing worth keeping, so unlike the other faults it is not moved aside.
    if (read.data.empty()) {
        engine::Log::Warning("{} is empty; a new roster replaces it", kFileName);
        return std::nullopt;
    }
    engine::JsonReader::Result parsed = engine::JsonReader::Parse(read.data);
    if (!parsed.ok()) return damaged("is not readable JSON", parsed.fault);
    const engine::Json& j = parsed.value;
    if (!j.is_array())
        return damaged("holds no list of rivals", "expected a list, got " + engine::JsonReader::Describe(j));
    if (j.size() > kMaxStoredRivals)
        return damaged("holds too many rivals", fmt::format("{} rivals, more than {}", j.size(), kMaxStoredRivals));
    std::vector<Models::Player> rivals;
    rivals.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        std::string fault;
        std::optional<PlayerSave> save = PlayerSave::FromJson(j[i], &fault);
        // One bad entry rejects the whole list rather than dropping a single rival. The fault
        // starts with the entry's zero-based index, so the fourth entry gives "/3" followed by the
        // detail from FromJson.
        if (!save) return damaged("holds an entry that is not a rival", "/" + std::to_string(i) + fault);
        rivals.push_back(save->ToModel());
    }
    return rivals;
}

// Returns the faults of a table as texts. Lines that yield no rival go to `skipped` when the
// caller passes it, and otherwise join the returned problems.
std::vector<std::string> NPCDataReader::CheckTable(std::string_view table, int avatarCount,
                                                   std::vector<std::string>* skipped) {
    std::vector<std::string> problems;
    std::vector<std::string>& noRival = skipped ? *skipped : problems;
    const std::vector<std::string> pool = PoolOf(table);
    std::set<std::string> uids;
    for (size_t i = 0; i < pool.size(); ++i) {
        const std::string where = "line " + std::to_string(i + 2) + ": ";
        const std::string_view line = TrimRosterLine(pool[i]);
        if (line.empty()) {
            // An empty last entry is just what follows the final newline, so it goes unreported.
            if (i + 1 != pool.size()) noRival.push_back(where + "empty line");
            continue;
        }
        std::optional<Models::Player> rival = ParseLine(line);
        if (!rival) {
            noRival.push_back(where + "not a rival (seven fields, whole numbers in fields 3, 5, 6 and 7)");
            continue;
        }
        if (engine::utf8::Sanitize(line) != line) problems.push_back(where + "not valid UTF-8 text");
        // Only the later line is reported, whereas a draw keeps whichever of the two it meets
        // first.
        if (!uids.insert(*rival->Uid).second)
            problems.push_back(where + "Uid '" + *rival->Uid + "' repeats an earlier line");
        if (!Models::IsDefined(rival->Gender))
            problems.push_back(where + "Gender " + std::to_string(static_cast<int>(rival->Gender)) + " is outside 0-2");
        if (!Models::IsDefined(rival->Rank))
            problems.push_back(where + "Rank " + std::to_string(static_cast<int>(rival->Rank)) + " is outside 0-19");
        if (rival->Avatar < 0 || rival->Avatar >= avatarCount)
            problems.push_back(where + "Avatar " + std::to_string(rival->Avatar) + " is not one of the " +
                               std::to_string(avatarCount) + " avatar pictures");
    }
    return problems;
}

void NPCDataReader::Validate(engine::ValidationContext& ctx) const {
    if (!npcDataFile) {
        ctx.Problem("npcDataFile", "no roster table");
        return;
    }
    const int avatars = static_cast<int>(PictureList::Avatars().size());
    // A line that yields no rival costs one draw and nothing else: the home screen still opens.
    std::vector<std::string> skipped;
    for (const std::string& problem : CheckTable(npcDataFile->text, avatars, &skipped))
        ctx.Problem("npcDataFile", problem);
    // Reported as a fallback rather than a problem, because a draw passes over such lines.
    for (const std::string& problem : skipped) ctx.Fallback("npcDataFile", problem + "; a draw skips it");
}

}  // namespace tankrank
