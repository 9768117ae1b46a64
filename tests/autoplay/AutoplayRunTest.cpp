// The autoplay bot as a process: it plays a stage through the joystick alone, reports it, and the
// player's profile keeps what the stage gave.
#include "support/CaseName.h"
#include "support/ReadFile.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using ::testing::HasSubstr;

using test_support::ReadFile;

struct BotRun {
    int code = -1;
    std::string out;
};

BotRun Autoplay(const engine::testing::TempDir& dir, const std::string& args, const std::string& assets = "") {
    std::string out = dir.File("stdout.txt");
    std::string cmd = (assets.empty() ? "" : "TANKRANK_ASSETS='" + assets + "' ") +
                      "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(TANKRANK_BINARY) +
                      "' --headless --data-dir '" + dir.File("data") + "' --log '" + dir.File("log.txt") + "' " + args +
                      " >'" + out + "' 2>/dev/null";
    int status = std::system(cmd.c_str());
    BotRun r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(out);
    return r;
}

TEST(Autoplay, ClearsTheTrainingStageThroughTheJoystick) {
    engine::testing::TempDir dir;
    BotRun r = Autoplay(dir, "--scene stage_training --autoplay 1 --seed 3");
    ASSERT_EQ(r.code, 0) << r.out;
    // Every star, and the rank read off the prepare panels (this stage's and the next one's).
    EXPECT_THAT(r.out,
                ::testing::ContainsRegex("stage 1: stage_training \\| [^?|]+ → [^?|]+ \\| clear \\| 3 stars \\| "));
    EXPECT_THAT(r.out, HasSubstr("autoplay: 1 stage played of 1, 1 cleared, 0 failed, 3 stars"));
    EXPECT_THAT(ReadFile(dir.File("log.txt")), HasSubstr("Stage Complete\n"));
}

TEST(Autoplay, FromAFreshStartLogsInPressesStartAndClearsTheFirstStages) {
    engine::testing::TempDir dir;
    BotRun r = Autoplay(dir, "--autoplay 3 --seed 1");
    ASSERT_EQ(r.code, 0) << r.out;
    for (const char* line : {"stage 1: stage_grass_", "stage 2: stage_grass_", "stage 3: stage_grass_"})
        EXPECT_THAT(r.out, HasSubstr(line));
    EXPECT_THAT(r.out, HasSubstr("autoplay: 3 stages played of 3, 3 cleared, 0 failed, 9 stars"));
    // Two clears in a row took the player one rank up; the profile kept it with the badges.
    auto save = nlohmann::json::parse(ReadFile(dir.File("data/playerSave.bytes")), nullptr, false);
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["Rank"], 1);
    EXPECT_GT(save["Badge"].get<int>(), 3);
}

class EasyStageTest : public ::testing::TestWithParam<const char*> {};

TEST_P(EasyStageTest, IsClearedByTheBot) {
    engine::testing::TempDir dir;
    BotRun r = Autoplay(dir, std::string("--scene ") + GetParam() + " --autoplay 1 --seed 2");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_THAT(r.out, HasSubstr(std::string("stage 1: ") + GetParam() + " | "));
    EXPECT_THAT(r.out, HasSubstr("autoplay: 1 stage played of 1, 1 cleared"));
    EXPECT_THAT(ReadFile(dir.File("log.txt")), HasSubstr("Stage Complete\n"));
}

// The first lessons: a still tank, a patrol, a rebound off the side wall.
INSTANTIATE_TEST_SUITE_P(FirstStages, EasyStageTest,
                         ::testing::Values("stage_grass_01", "stage_grass_02", "stage_grass_03"),
                         test_support::PrintedName());

TEST(Autoplay, StopsWithAMessageWhenNothingCanBePressed) {
    engine::testing::TempDir dir;
    BotRun r = Autoplay(dir, "--scene sandbox --autoplay 1 --seed 1");
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.out, HasSubstr("autoplay: nothing to press for 30 s on scene 'sandbox'"));
    EXPECT_THAT(r.out, HasSubstr("autoplay: 0 stages played of 1"));
}

// The first rank's pool holds one stage whose file is broken (it names a template that does not
// exist): the game refuses the stage with a toast, and the bot stops instead of pressing for ever.
TEST(Autoplay, StopsWithTheGamesMessageWhenStartOpensNoStage) {
    namespace fs = std::filesystem;
    engine::testing::TempDir dir;
    const fs::path assets = dir.Path() / "assets";
    fs::copy(TANKRANK_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    const fs::path pools = assets / "templates/services/scene_assets_manager.json";
    auto services = nlohmann::ordered_json::parse(ReadFile(pools));
    for (auto& c : services["components"])
        if (c["type"] == "SceneAssetsManager") c["tier_bronzeLow"] = {"stage_grass_01"};
    std::ofstream(pools) << services.dump();
    std::string stage = ReadFile(assets / "scenes/stage_grass_01.json");
    const std::string tank = "templates/enemy_tank_patrol.json";
    ASSERT_NE(stage.find(tank), std::string::npos);
    stage.replace(stage.find(tank), tank.size(), "templates/enemy_tank_nowhere.json");
    std::ofstream(assets / "scenes/stage_grass_01.json") << stage;

    BotRun r = Autoplay(dir, "--autoplay 2 --seed 1", assets.string());
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.out,
                HasSubstr("autoplay: pressing \"btn_start\" opened no stage (the game says: 关卡载入失败，请再试一次) "
                          "on scene 'home'; stopping"));
    EXPECT_THAT(r.out, HasSubstr("autoplay: 0 stages played of 2"));
    EXPECT_THAT(ReadFile(dir.File("log.txt")),
                HasSubstr("Stage scene 'stage_grass_01' cannot be loaded: staying on the current scene\n"));
}

TEST(Autoplay, TheSameSeedReplaysTheSameRun) {
    engine::testing::TempDir a, b;
    BotRun first = Autoplay(a, "--scene stage_training --autoplay 1 --seed 11");
    BotRun second = Autoplay(b, "--scene stage_training --autoplay 1 --seed 11");
    ASSERT_EQ(first.code, 0);
    EXPECT_EQ(first.out, second.out);
}

}  // namespace
