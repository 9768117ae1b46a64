// The training stage played through the real executable by script, read back from `dump`
// snapshots: what the player ends up with, not only what the log says.
#include "stage/ScriptedStage.h"

using stage_testing::FindComponent;
using stage_testing::Json;
using stage_testing::ScriptedStage;

namespace {

constexpr int kStageClearUI = 5;

std::string ClearTrainingScript() {
    return stage_testing::ReadText(std::string(TANKRANK_FIXTURES) + "/turret/clear_training.txt");
}

int GameStateIn(const Json& dump) {
    const Json* gm = FindComponent(dump, "GameManager");
    return gm ? gm->value("State", -1) : -1;
}

}  // namespace

TEST(StagePlay, AClearedTrainingStageStaysClearedWhileShotsAreStillInTheAir) {
    // Quick taps on the ring kill the counter-attacking tank within its one-second attack delay.
    ScriptedStage stage;
    std::string script = ClearTrainingScript();
    script += stage.DumpStep("cleared");
    script += "wait 3\n" + stage.DumpStep("later");
    script += "wait 3\n" + stage.DumpStep("last");
    ASSERT_EQ(stage.Run("stage_training", script), 0) << stage.Log();

    const std::string log = stage.Log();
    EXPECT_NE(log.find("Stage Complete\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Game Over!"), std::string::npos) << log;
    for (const char* name : {"cleared", "later", "last"}) {
        const Json dump = stage.Dump(name);
        EXPECT_EQ(GameStateIn(dump), kStageClearUI) << name;
        EXPECT_NE(stage_testing::ObjectAt(dump, "PlayerAssembly(Clone)"), nullptr) << name;
        const Json* sg = FindComponent(dump, "SimpleGame");
        ASSERT_NE(sg, nullptr) << name;
        EXPECT_EQ(sg->value("tankCount", -1), 0) << name;
    }
}
