// End to end: the committed script plays the training stage headless, as a player would, until
// the stage is cleared; the profile saved at quit carries the stage's badge grant.
#include "support/ReadFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <regex>
#include <string>

namespace turret_testing {

using test_support::ReadFile;

TEST(TrainingStage, ScriptedPlayerClearsItAndEarnsTheGrant) {
    engine::testing::TempDir dir;
    const std::string log = (dir.Path() / "run.log").string();
    const std::string script = std::string(TANKRANK_FIXTURES) + "/turret/clear_training.txt";
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + TANKRANK_BINARY +
                            "' --headless --scene stage_training --seed 7 --script '" + script + "' --data-dir '" +
                            dir.Path().string() + "' --log '" + log + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadFile(log);

    const std::string text = ReadFile(log);
    EXPECT_NE(text.find("Stage Complete\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Game Over!"), std::string::npos) << text;

    // The clear grants the stage's badges plus the shots left (less one), each logged.
    std::smatch badges, shots;
    ASSERT_TRUE(std::regex_search(text, badges, std::regex("最终勋章数目：(-?[0-9]+)"))) << text;
    ASSERT_TRUE(std::regex_search(text, shots, std::regex("剩余可乐： (-?[0-9]+)"))) << text;
    const int grant = std::stoi(badges[1]) + std::stoi(shots[1]);
    EXPECT_GT(std::stoi(badges[1]), 0);

    const auto saved = nlohmann::json::parse(ReadFile(dir.Path() / "playerSave.bytes"), nullptr, false);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved.value("Badge", -1), grant);  // a fresh profile starts with no badges
}

}  // namespace turret_testing
