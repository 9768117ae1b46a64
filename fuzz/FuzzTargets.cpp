#include "FuzzTargets.h"

#include "GameTypes.h"
#include "leaderboard/NPCDataReader.h"
#include "platform/account/AccountSession.h"
#include "platform/app/AppOptions.h"
#include "platform/app/CommandLine.h"
#include "platform/app/PlatformTypes.h"
#include "platform/app/Recording.h"
#include "platform/app/ScriptDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/LoadReport.h"
#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TextAsset.h"
#include "platform/io/DamagedFile.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/FileIO.h"
#include "platform/io/JsonReader.h"
#include "platform/io/Prefs.h"
#include "profile/PlayerSave.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string_view>

using namespace tankrank;

namespace fuzz {
namespace {

std::string_view Text(Bytes in) { return {reinterpret_cast<const char*>(in.data()), in.size()}; }

/// A broken promise of the code under test: report it the way a sanitizer would, and stop.
[[noreturn]] void Broken(const char* target, const std::string& what) {
    std::fprintf(stderr, "fuzz target %s: %s\n", target, what.c_str());
    std::abort();
}

/// The profile record: strict reading, then save -> load gives the same record and the same bytes.
void SaveFile(Bytes in) {
    std::string fault;
    std::optional<PlayerSave> save = PlayerSave::FromJsonText(Text(in), &fault);
    if (!save) {
        if (fault.empty()) Broken("save_file", "refused without naming a fault");
        return;
    }
    save->BringIntoRange("fuzz");
    const std::string text = save->ToJsonText();
    std::optional<PlayerSave> again = PlayerSave::FromJsonText(text, &fault);
    if (!again) Broken("save_file", "its own output is refused: " + fault + " in " + text);
    if (!(*again == *save)) Broken("save_file", "the round trip changed the record: " + text);
    if (again->ToJsonText() != text) Broken("save_file", "the round trip changed the bytes: " + text);

    // And through the file: what the save manager would meet on disk.
    const std::string path = engine::DataDirectory::Join("playerSave.bytes");
    engine::FileIO::WriteAtomic(path, Text(in));
    engine::FileIO::ReadResult r = engine::FileIO::Read(path);
    if (r.status != engine::FileIO::ReadResult::Status::Read || r.data != Text(in))
        Broken("save_file", "the file did not read back as written");
}

/// The preference store: load whatever is there, set, save, load again.
void Preferences(Bytes in) {
    const std::string path = engine::DataDirectory::Join(engine::Prefs::FileName);
    engine::FileIO::WriteAtomic(path, Text(in));
    engine::Prefs::Reset();
    (void)engine::Prefs::GetInt("BgmEnabled", 1);
    (void)engine::Prefs::GetString("LogoutTime");
    engine::Prefs::SetInt("Count", 3);
    engine::Prefs::SetString("LoginTime", Text(in.first(std::min<std::size_t>(in.size(), 16))));
    if (!engine::Prefs::Save()) Broken("prefs", "cannot save");
    engine::Prefs::Reset();
    if (engine::Prefs::GetInt("Count") != 3) Broken("prefs", "a saved value did not come back");
    // Kept copies of damaged files must not pile up.
    if (engine::DamagedFile::Copies(path).size() > std::size_t(engine::DamagedFile::KeptCopies))
        Broken("prefs", "more damaged copies than allowed");
}

/// Scene JSON over the shipped templates and data assets: load, activate, a few frames.
void Scene(Bytes in) {
    engine::JsonReader::Result parsed = engine::JsonReader::Parse(Text(in));
    if (!parsed.ok()) return;
    engine::Engine engine;
    engine::LoadReport report;
    std::vector<engine::GameObject*> roots;
    if (engine::SceneLoader::BuildSceneFromJson(engine, parsed.value, "scenes/fuzz.json", roots, &report, true)) {
        for (engine::GameObject* r : roots) engine.ActivateTree(*r);
        engine.RunFrames(3);
    }
    engine.Shutdown();
}

/// Script text: parsing, then the steps that only plan frames (no files are written).
void Script(Bytes in) {
    engine::ScriptDriver script;
    std::string error;
    std::string text(Text(in));
    // `dump` and `screenshot` write files named by the input: not something to fuzz into the disk.
    for (const char* verb : {"dump", "screenshot"})
        for (auto at = text.find(verb); at != std::string::npos; at = text.find(verb, at + 1)) text[at] = 'x';
    if (!script.LoadText(text, error)) {
        if (error.empty()) Broken("script", "refused without a message");
        return;
    }
    for (int i = 0; i < 256; ++i) {
        auto status = script.BeforeFrame();
        if (status == engine::ScriptDriver::Status::Failed && script.failure().empty())
            Broken("script", "failed without a message");
        if (status != engine::ScriptDriver::Status::RunFrame) break;
    }
}

/// The command line: NUL-separated arguments.
void CommandLine(Bytes in) {
    std::vector<std::string> args;
    std::string current;
    for (std::uint8_t b : in) {
        if (b == 0) {
            args.push_back(std::move(current));
            current.clear();
        } else {
            current += char(b);
        }
    }
    if (!current.empty()) args.push_back(std::move(current));
    engine::AppOptions o;
    std::string error;
    if (!engine::CommandLine::Parse(args, o, error)) {
        if (error.empty()) Broken("command_line", "refused without a message");
        return;
    }
    if (o.seconds && !(*o.seconds >= 0 && *o.seconds <= 1e7)) Broken("command_line", "--seconds out of range");
    if (o.frames && (*o.frames < 0 || *o.frames > 600'000'000)) Broken("command_line", "--frames out of range");
}

/// The rivals as the store writes them, for comparing two lists.
std::string StoreText(const std::vector<Models::Player>& rivals) {
    engine::Json array = engine::Json::array();
    for (const Models::Player& p : rivals) array.push_back(PlayerSave(p).ToJson());
    return array.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

/// Rivals written by the reader must read back as the same rivals, and damaged copies stay few.
void CheckRivalsRoundTrip(const char* target, NPCDataReader& reader, const std::vector<Models::Player>& rivals) {
    if (!reader.SaveNPCJson(rivals)) Broken(target, "cannot save the rivals");
    std::optional<std::vector<Models::Player>> again = reader.LoadNPCData();
    if (!again) Broken(target, "its own store is refused: " + StoreText(rivals));
    if (StoreText(*again) != StoreText(rivals))
        Broken(target, "the round trip changed the rivals: " + StoreText(rivals));
    if (engine::DamagedFile::Copies(reader.jsonFilePath).size() > std::size_t(engine::DamagedFile::KeptCopies))
        Broken(target, "more damaged copies than allowed");
}

/// The rivals store as found on disk: load whatever is there, then save -> load keeps the rivals.
void RivalsStore(Bytes in) {
    NPCDataReader reader;
    reader.jsonFilePath = engine::DataDirectory::Join(NPCDataReader::kFileName);
    engine::FileIO::WriteAtomic(reader.jsonFilePath, Text(in));
    std::optional<std::vector<Models::Player>> rivals = reader.LoadNPCData();
    if (rivals && rivals->size() > NPCDataReader::kMaxStoredRivals) Broken("rivals_store", "too many rivals accepted");
    CheckRivalsRoundTrip("rivals_store", reader, rivals.value_or(std::vector<Models::Player>{}));
}

/// The roster table: checking it, drawing rivals from it, and storing what was drawn.
void RosterTable(Bytes in) {
    NPCDataReader reader;
    reader.jsonFilePath = engine::DataDirectory::Join(NPCDataReader::kFileName);
    reader.npcDataFile = std::make_shared<engine::TextAsset>();
    reader.npcDataFile->text = std::string(Text(in));
    (void)NPCDataReader::CheckTable(Text(in), 20);
    const std::size_t pool = NPCDataReader::PoolOf(Text(in)).size();
    reader.ReadNPCDataFromCSV(64);
    const std::vector<Models::Player>& drawn = reader.npcPlayerDictionary;
    if (drawn.size() > std::min<std::size_t>(pool, 64)) Broken("roster", "more rivals than lines or draws");
    std::set<std::string> uids;
    for (const Models::Player& p : drawn)
        if (!uids.insert(p.Uid.value_or("")).second) Broken("roster", "a Uid drawn twice");
    CheckRivalsRoundTrip("roster", reader, drawn);
}

/// The login session file: whatever is there loads or is refused; a loaded session stores and
/// loads back the same.
void LoginSession(Bytes in) {
    static constexpr const char* kClient = "tankrank-fuzz";
    const std::string path = engine::AccountSession::Path();
    engine::FileIO::WriteAtomic(path, Text(in));
    std::optional<engine::AccountSession> s = engine::AccountSession::Load(kClient);
    if (!s) return;
    if (s->clientId != kClient || !engine::AccessToken::IsWellFormed(s->token.Secret()))
        Broken("login_session", "a session for another client or with a malformed token was accepted");
    std::string error;
    if (!s->Store(error)) Broken("login_session", "cannot store: " + error);
    std::optional<engine::AccountSession> again = engine::AccountSession::Load(kClient);
    if (!again || again->token.Secret() != s->token.Secret())
        Broken("login_session", "the stored session did not load back");
    if (engine::DamagedFile::Copies(path).size() > std::size_t(engine::DamagedFile::KeptCopies))
        Broken("login_session", "more damaged copies than allowed");
}

/// A recording a player sends in: whatever the bytes, it reads or is refused with a message; one
/// that reads encodes and reads back to the same frames, inputs and outside answers, and lists.
void RecordingFile(Bytes in) {
    std::string error;
    std::optional<engine::Recording> r = engine::Recording::Parse(std::string(Text(in)), "fuzz.tkrec", error);
    if (!r) {
        if (error.empty()) Broken("recording", "refused without a message");
        return;
    }
    for (const engine::Recording::Frame& f : r->frames)
        if (std::size_t(f.firstEvent) + f.eventCount > r->events.size())
            Broken("recording", "a frame's inputs lie outside the inputs read");
    const std::string bytes = r->Encode();
    std::optional<engine::Recording> again = engine::Recording::Parse(bytes, "again.tkrec", error);
    if (!again) Broken("recording", "its own encoding is refused: " + error);
    if (again->events != r->events || again->frames.size() != r->frames.size() || again->answers != r->answers ||
        again->complete != r->complete || again->header.dump() != r->header.dump())
        Broken("recording", "the round trip changed the recording");
    for (std::size_t i = 0; i < r->frames.size(); ++i)
        if (std::memcmp(&again->frames[i].timeStep, &r->frames[i].timeStep, sizeof(double)) != 0)
            Broken("recording", "the round trip changed a time step");
    if (std::FILE* sink = std::fopen("/dev/null", "w")) {
        r->Print(sink);
        std::fclose(sink);
    }
}

}  // namespace

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"save_file", SaveFile}, {"prefs", Preferences},          {"scene", Scene},
        {"script", Script},      {"command_line", CommandLine},   {"rivals_store", RivalsStore},
        {"roster", RosterTable}, {"login_session", LoginSession}, {"recording", RecordingFile},
    };
    return targets;
}

const Target* Find(const std::string& name) {
    for (const Target& t : Targets())
        if (name == t.name) return &t;
    return nullptr;
}

void Setup() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterPlatformTypes();
    RegisterGameTypes();
    engine::Log::SetStderr(false);
    engine::FileIO::syncToDisk = false;  // thousands of throw-away files a second
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("tankrank-fuzz-" + std::to_string(::getpid()))).string();
    engine::DataDirectory::Set(dir);
    engine::Prefs::Reset();
    engine::AssetDatabase::SetRoot(TANKRANK_SOURCE_ASSETS);
    engine::ProjectSettings::Reload();
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(engine::DataDirectory::Get(), ec);
    });
}

}  // namespace fuzz
