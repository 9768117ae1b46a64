// The crates of 炸开通路 as a player meets them: a shell fired straight at the row breaks the one
// crate it meets, a blast round breaks that crate and both its neighbours (a way for a shell), and
// the sandstone ramparts beside the row stand either way.
#include "stage/ScriptedStage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace stage_testing {
namespace {

struct Case {
    const char* name;
    const char* ammoButton;        ///< the ammunition bar's entry picked before the shot
    std::set<std::string> broken;  ///< the crates gone after it
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class BreakableCover : public ::testing::TestWithParam<Case> {};

TEST_P(BreakableCover, AShotStraightAtTheRowBreaksWhatItsRoundReaches) {
    const Case& c = GetParam();
    ScriptedStage stage;
    const std::string script = std::string("wait 5.9\nclick Canvas/SafeArea/AmmoBar/Buttons/") + c.ammoButton +
                               "\npress Canvas/SafeArea/Joystick/Knob\nmove 0 -100 4\nframes 2\nrelease\nwait 1.5\n" +
                               stage.DumpStep("after");
    ASSERT_EQ(stage.Run("stage_desert_06", script), 0) << stage.Log();
    const Json after = stage.Dump("after");
    ASSERT_TRUE(after.is_object());
    for (int i = 1; i <= 5; ++i) {
        const std::string crate = "Crate" + std::to_string(i);
        EXPECT_EQ(ObjectsNamed(after, crate).empty(), c.broken.count(crate) == 1) << crate;
    }
    EXPECT_EQ(ObjectsNamed(after, "RampartLeft").size(), 1u);
    EXPECT_EQ(ObjectsNamed(after, "RampartRight").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Desert06, BreakableCover,
                         ::testing::Values(Case{"plain_shell", "AmmoButton_0", {"Crate3"}},
                                           Case{"blast_round", "AmmoButton_1", {"Crate2", "Crate3", "Crate4"}}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace stage_testing
