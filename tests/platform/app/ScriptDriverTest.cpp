/*
 * Checks how ScriptDriver splits script lines into arguments, using a registered probe step that
 * records what it is handed.
 */
#include "platform/app/ScriptDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(ScriptDriver, QuotedWordsKeepTheirSpaces) {
    // Being static, the list needs no capture and outlives the test body; clearing it keeps a
    // repeated run from seeing older entries.
    static std::vector<std::vector<std::string>> seen;
    seen.clear();
    ScriptDriver::RegisterStep("probe", [](const ScriptStep& s, StepPlan&, std::string&) {
        seen.push_back(s.args);
        return true;
    });
    ScriptDriver script;
    std::string error;
    ASSERT_TRUE(script.LoadText("probe \"Canvas/My Button\"\nprobe a  \"b c\"\td\nprobe \"\" x\n", error)) << error;
    while (script.BeforeFrame() == ScriptDriver::Status::RunFrame) {}
    EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"Canvas/My Button"}, {"a", "b c", "d"}, {"", "x"}}));

    EXPECT_FALSE(script.LoadText("frames 1\nprobe \"no end\n", error));
    EXPECT_EQ(error, "script line 2: a quoted argument has no closing quote");
}

}  // namespace
}  // namespace engine
