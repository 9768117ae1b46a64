// The rank pools as shipped: every rank draws from real stage scenes, each stage sits in a run of
// neighbouring pools, low ranks meet small stages with long count-downs and high ranks crowded,
// armed ones; and every pooled stage loads and runs headless without faults, spawning the tanks
// it lists and neither clearing nor failing while nobody touches it.
#include "support/ReadFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace stage_pools {

using nlohmann::json;

const char* const kPoolFields[20] = {"tier_bronzeLow",  "tier_bronzeMid",   "tier_bronzeHigh",  "tier_silverLow",
                                     "tier_silverMid",  "tier_silverHigh",  "tier_goldLow",     "tier_goldMid",
                                     "tier_goldHigh",   "tier_platinumLow", "tier_platinumMid", "tier_platinumHigh",
                                     "tier_diamondLow", "tier_diamondMid",  "tier_diamondHigh", "tier_masterLow",
                                     "tier_masterMid",  "tier_masterHigh",  "tier_challenger",  "tier_grandmaster"};

using test_support::ReadFile;

json ReadAsset(const std::string& rel) {
    return json::parse(ReadFile(std::filesystem::path(TANKRANK_SOURCE_ASSETS) / rel), nullptr, false);
}

/// What a stage asks of the player, read from its controller.
struct StageFacts {
    int patrols = 0;
    int counters = 0;
    int shots = 0;
    int countDown = 0;
    [[nodiscard]] int tanks() const { return patrols + counters; }
};

StageFacts FactsOf(const std::string& scene) {
    StageFacts f;
    json j = ReadAsset("scenes/" + scene + ".json");
    if (!j.is_object()) return f;
    for (const json& o : j["objects"])
        if (o.contains("components"))
            for (const json& c : o["components"])
                if (c.value("type", "") == "SimpleGame") {
                    f.patrols = static_cast<int>(c.value("_enemyComp", json::array()).size());
                    f.counters = static_cast<int>(c.value("_enemyCounterComp", json::array()).size());
                    f.shots = c.value("shootingCount", 3);
                    f.countDown = c.value("countDown", 0);
                }
    return f;
}

/// The twenty pools in rank order, as the shared service template lists them.
std::vector<std::vector<std::string>> Pools() {
    json t = ReadAsset("templates/services/scene_assets_manager.json");
    std::vector<std::vector<std::string>> pools(20);
    if (!t.is_object()) return pools;
    const json& sam = t["components"][0];
    for (int r = 0; r < 20; ++r)
        if (sam.contains(kPoolFields[r])) pools[r] = sam[kPoolFields[r]].get<std::vector<std::string>>();
    return pools;
}

TEST(StagePools, EveryRankDrawsFromRealStagesInNeighbouringPools) {
    const auto pools = Pools();
    std::map<std::string, std::vector<int>> ranksOf;
    for (int r = 0; r < 20; ++r) {
        // A choice at every rank, and a wider one on the first ranks a new player climbs.
        EXPECT_GE(std::set<std::string>(pools[r].begin(), pools[r].end()).size(), r < 3 ? 4u : 3u) << kPoolFields[r];
        for (const std::string& s : pools[r]) {
            EXPECT_NE(s, "stage_empty") << kPoolFields[r];
            EXPECT_TRUE(
                std::filesystem::exists(std::filesystem::path(TANKRANK_SOURCE_ASSETS) / "scenes" / (s + ".json")))
                << kPoolFields[r] << ": " << s;
            if (ranksOf[s].empty() || ranksOf[s].back() != r) ranksOf[s].push_back(r);
        }
    }
    EXPECT_GE(ranksOf.size(), 24u);
    for (const auto& [stage, ranks] : ranksOf)
        EXPECT_EQ(ranks.back() - ranks.front() + 1, static_cast<int>(ranks.size()))
            << stage << " should sit in neighbouring pools only";
}

TEST(StagePools, LowRanksMeetEasyStagesAndHighRanksHardOnes) {
    const auto pools = Pools();
    // Mean tanks per draw over each block of five ranks rises from block to block.
    double previous = 0;
    for (int block = 0; block < 4; ++block) {
        double tanks = 0;
        int draws = 0;
        for (int r = block * 5; r < block * 5 + 5; ++r)
            for (const std::string& s : pools[r]) tanks += FactsOf(s).tanks(), ++draws;
        ASSERT_GT(draws, 0);
        EXPECT_GT(tanks / draws, previous) << "ranks " << block * 5 << "-" << block * 5 + 4;
        previous = tanks / draws;
    }
    for (int r = 0; r < 5; ++r)
        for (const std::string& s : pools[r]) {
            const StageFacts f = FactsOf(s);
            EXPECT_EQ(f.counters, 0) << s << ": no tank fires back this low";
            EXPECT_GE(f.countDown, 4) << s;
            EXPECT_LE(f.tanks(), 3) << s;
        }
    for (int r = 15; r < 20; ++r)
        for (const std::string& s : pools[r]) {
            const StageFacts f = FactsOf(s);
            EXPECT_TRUE(f.counters > 0 || f.tanks() >= 4) << s;
            EXPECT_LE(f.countDown, 3) << s;
        }
}

/// Each pooled stage left alone for a few seconds: loads without a fault, spawns its tanks and the
/// player's, and is still being played (or prepared) at the end.
TEST(StagePools, EveryPooledStageLoadsAndRunsHeadless) {
    std::set<std::string> stages;
    for (const auto& pool : Pools()) stages.insert(pool.begin(), pool.end());
    ASSERT_FALSE(stages.empty());
    engine::testing::TempDir dir;
    const std::string script = (dir.Path() / "idle.txt").string();
    const std::string dump = (dir.Path() / "dump.json").string();
    std::ofstream(script) << "wait 4\ndump " << dump << "\n";
    for (const std::string& stage : stages) {
        SCOPED_TRACE(stage);
        std::filesystem::remove(dump);
        const std::string log = (dir.Path() / (stage + ".log")).string();
        const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + TANKRANK_BINARY +
                                "' --headless --scene " + stage + " --seed 3 --script '" + script + "' --data-dir '" +
                                dir.Path().string() + "' --log '" + log + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadFile(log);
        const std::string text = ReadFile(log);
        EXPECT_EQ(text.find("has faults"), std::string::npos) << text;
        EXPECT_EQ(text.find("cannot be loaded"), std::string::npos) << text;

        const json d = json::parse(ReadFile(dump), nullptr, false);
        ASSERT_TRUE(d.is_object());
        int enemyTanks = 0, state = -1;
        bool player = false;
        for (const json& o : d["objects"]) {
            const std::string path = o.value("path", "");
            if (o.value("tag", "") == "Enemy" && path.find('/') == std::string::npos) ++enemyTanks;
            if (o.value("tag", "") == "Player") player = true;
            if (path == "GameManager") state = o["components"][0].value("State", -1);
        }
        EXPECT_EQ(enemyTanks, FactsOf(stage).tanks());
        EXPECT_TRUE(player);
        EXPECT_TRUE(state == 1 || state == 2) << "game state " << state << " after four idle seconds";
    }
}

}  // namespace stage_pools
