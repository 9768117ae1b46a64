// scripts/balance's arithmetic, with the game stood in for by a fake that clears by a fixed rule:
// the per-stage rates over the seeds asked for, and the per-rank rates where every entry of a pool
// is one draw (a stage listed twice counts twice), with the bottom and top five ranks summed up.
#include "support/ReadFile.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

using test_support::ReadFile;

void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
    fs::permissions(p, fs::perms::owner_all, fs::perm_options::add);
}

TEST(BalanceScript, RatesPerStageAndPerRankCountEveryPoolEntryAsADraw) {
    engine::testing::TempDir dir;
    const fs::path repo = dir.Path() / "repo";
    fs::create_directories(repo / "scripts");
    fs::copy_file(fs::path(TANKRANK_FIXTURES) / "../../scripts/balance", repo / "scripts/balance");
    // stage_a is cleared on even seeds, stage_b always, stage_c never.
    Write(dir.Path() / "tankrank",
          "#!/bin/bash\nwhile [[ $# -gt 0 ]]; do case $1 in --scene) scene=$2;; --seed) seed=$2;; esac; shift; done\n"
          "result=fail\ncase $scene in stage_a) ((seed % 2 == 0)) && result=clear;; stage_b) result=clear;; esac\n"
          "echo \"stage 1: $scene | 青铜三 → 青铜三 | $result | 1 stars | 2 shots | 10.0 s\"\n");
    std::string pools = "{\"name\": \"SceneAssetsManager\", \"components\": [{\"type\": \"SceneAssetsManager\",\n";
    const char* tiers[20] = {"bronzeLow",   "bronzeMid",    "bronzeHigh", "silverLow",  "silverMid",
                             "silverHigh",  "goldLow",      "goldMid",    "goldHigh",   "platinumLow",
                             "platinumMid", "platinumHigh", "diamondLow", "diamondMid", "diamondHigh",
                             "masterLow",   "masterMid",    "masterHigh", "challenger", "grandmaster"};
    for (int r = 0; r < 20; ++r) {
        const char* list = r == 0   ? "\"stage_b\", \"stage_b\", \"stage_a\""
                           : r < 5  ? "\"stage_b\", \"stage_a\""
                           : r < 15 ? "\"stage_a\""
                                    : "\"stage_c\", \"stage_a\"";
        pools += std::string("  \"tier_") + tiers[r] + "\": [" + list + "]" + (r < 19 ? ",\n" : "}]}\n");
    }
    Write(repo / "assets/templates/services/scene_assets_manager.json", pools);

    const std::string cmd = "TANKRANK_BIN='" + (dir.Path() / "tankrank").string() + "' TANKRANK_JOBS=2 '" +
                            (repo / "scripts/balance").string() + "' 4 3 >'" + dir.File("out") + "' 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(dir.File("out"));
    const std::string table = ReadFile(repo / "out/balance.md");

    EXPECT_THAT(table, HasSubstr("Per stage, seeds 3 to 6:"));
    EXPECT_THAT(table, HasSubstr("| stage_a | 4 | 2 | 50% |"));  // seeds 4 and 6
    EXPECT_THAT(table, HasSubstr("| stage_b | 4 | 4 | 100% |"));
    EXPECT_THAT(table, HasSubstr("| stage_c | 4 | 0 | 0% |"));
    EXPECT_THAT(table, HasSubstr("| 0 | tier_bronzeLow | stage_b, stage_b, stage_a | 83% |"));
    EXPECT_THAT(table, HasSubstr("| 4 | tier_silverMid | stage_b, stage_a | 75% |"));
    EXPECT_THAT(table, HasSubstr("| 9 | tier_platinumLow | stage_a | 50% |"));
    EXPECT_THAT(table, HasSubstr("| 19 | tier_grandmaster | stage_c, stage_a | 25% |"));
    EXPECT_THAT(table, HasSubstr("Bottom five ranks (0-4): 77% of draws cleared; top five ranks (15-19): 25%."));
}

}  // namespace
