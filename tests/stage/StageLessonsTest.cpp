// The early stages teach by their layout: each is cleared the way it means to be cleared, by a
// scripted player who only uses the joystick, the ammunition bar, the quick-time ring and a tap on
// dropped loot (the sentry's return fire must end on its cover for the nest stage to clear), and the
// player keeps the stage's badges plus the spare shots (a clear with a shot to spare).
#include "support/ReadFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <string>

namespace stage_lessons {

using test_support::ReadFile;

struct Lesson {
    const char* name;  ///< the script in tests/fixtures/stage/
    const char* stage;
    int badges;  ///< the tanks' badges plus the shots left less one
};

void PrintTo(const Lesson& c, std::ostream* os) { *os << c.name; }

class StageLessonsTest : public ::testing::TestWithParam<Lesson> {};

TEST_P(StageLessonsTest, IsClearedTheWayItTeaches) {
    const Lesson& l = GetParam();
    engine::testing::TempDir dir;
    const std::string script = (dir.Path() / "play.txt").string();
    const std::string dump = (dir.Path() / "end.json").string();
    std::ofstream(script) << ReadFile(std::string(TANKRANK_FIXTURES) + "/stage/" + l.name + ".txt") << "dump " << dump
                          << "\n";
    const std::string log = (dir.Path() / "run.log").string();
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + TANKRANK_BINARY +
                            "' --headless --scene " + l.stage + " --seed 5 --script '" + script + "' --data-dir '" +
                            dir.Path().string() + "' --log '" + log + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadFile(log);

    const auto d = nlohmann::json::parse(ReadFile(dump), nullptr, false);
    ASSERT_TRUE(d.is_object());
    int state = -1, tanks = -1;
    for (const auto& o : d["objects"]) {
        if (o.value("path", "") == "GameManager") state = o["components"][0].value("State", -1);
        if (o.value("path", "") == "SimpleGame") tanks = o["components"][0].value("tankCount", -1);
    }
    EXPECT_EQ(state, 5) << "the clear panel, StageClearUI";
    EXPECT_EQ(tanks, 0);
    const auto saved = nlohmann::json::parse(ReadFile(dir.Path() / "playerSave.bytes"), nullptr, false);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved.value("Badge", -1), l.badges);  // a fresh profile starts with none
}

INSTANTIATE_TEST_SUITE_P(EarlyStages, StageLessonsTest,
                         ::testing::Values(Lesson{"grass_01_straight_shot", "stage_grass_01", 1 + 1},
                                           Lesson{"grass_03_bank_shot", "stage_grass_03", 1 + 2},
                                           Lesson{"desert_01_supply_crate", "stage_desert_01", 4 + 2},
                                           Lesson{"desert_02_one_barrel", "stage_desert_02", 3 + 1},
                                           Lesson{"desert_03_sandbag_nest", "stage_desert_03", 4 + 1}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace stage_lessons
