// The home screen's leaderboard, headless with the game's own row template: one rebuild of the
// list (60 rows: a frame's work when the rivals progress or a name is stored) and the longest
// offline pass the cap allows (a year of 30-minute periods over 60 rivals), both at the start of a
// visit. Targets: a rebuild within one 60 Hz frame (16 ms); the capped pass under 100 ms.
#include "leaderboard/NPCDataReader.h"
#include "leaderboard/SectionLeaderboard.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/TextAsset.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/Random.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace tankrank;

namespace {

struct Board {
    Board() {
        engine::AssetDatabase::SetRoot(TANKRANK_SOURCE_ASSETS);
        engine::ProjectSettings::Reload();
        engine::DataDirectory::Set((std::filesystem::temp_directory_path() / "tankrank-leaderboard-bench").string());
        engine::Random::InitState(1);
        engine::GameObject* go = engine::GameObject::Create("Board");
        reader = go->AddComponent<NPCDataReader>();
        reader->npcDataFile = engine::AssetDatabase::Load<engine::TextAsset>("text/npc_roster.csv");
        section = go->AddComponent<SectionLeaderboard>();
        section->npcsData = reader;
        section->npcLeaderboard = engine::AssetDatabase::LoadTemplate("templates/home_leaderboard_row.json");
        section->leaderboard = engine::GameObject::Create("leaderboard");
        reader->ReadNPCDataFromCSV(61);  // the table's empty last line may take one draw
        section->npcPlayerList = reader->npcPlayerDictionary;
    }
    engine::Log::Capture quiet;
    engine::Engine engine;
    NPCDataReader* reader = nullptr;
    SectionLeaderboard* section = nullptr;
};

void BM_RebuildSixtyRows(benchmark::State& state) {
    Board b;
    b.section->GenerateLeaderBoard();
    if (b.section->RowCount() < 60)
        state.SkipWithError(("rows built: " + std::to_string(b.section->RowCount())).c_str());
    for (auto _ : state) {
        b.section->GenerateLeaderBoard();
        b.engine.Frame(1.0 / 60);  // the old rows go at the end of the frame
    }
}
BENCHMARK(BM_RebuildSixtyRows)->Unit(benchmark::kMillisecond);

void BM_CappedOfflinePass(benchmark::State& state) {
    Board b;
    for (auto _ : state)
        for (int i = 0; i < SectionLeaderboard::kMaxOfflineSteps; ++i) b.section->NPCPlayerDataRenew();
}
BENCHMARK(BM_CappedOfflinePass)->Unit(benchmark::kMillisecond);

void BM_StoreWrite(benchmark::State& state) {
    Board b;
    for (auto _ : state) b.section->UpdateData();
}
BENCHMARK(BM_StoreWrite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
