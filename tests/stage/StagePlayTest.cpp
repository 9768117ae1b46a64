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

TEST(StagePlay, EnemyShotsEndOnCover) {
    // The training stage with a wall across the field between the counter-attacking tank and the
    // player, and a stray player round resting on that tank, which provokes its burst at once.
    ScriptedStage stage;
    Json scene = ScriptedStage::GameScene("stage_training");
    Json counterAt;
    for (const Json& o : scene["objects"])
        for (const Json& c : o.value("components", Json::array()))
            if (c.value("type", "") == "SimpleGame") counterAt = c["_enemyCounterComp"][0]["position"];
    ASSERT_TRUE(counterAt.is_array());
    scene["objects"].push_back(Json::parse(R"({"name": "Cover", "tag": "Obstacle", "layer": "Obstacle",
        "position": [0, 0, 0], "scale": [10, 0.3], "components": [{"type": "BoxCollider2D"}]})"));
    Json stray = Json::parse(R"({"name": "StrayBullet", "layer": "PlayerBullet", "components": [
        {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.2, "isTrigger": true}]})");
    stray["position"] = {counterAt[0], counterAt[1], 0};
    scene["objects"].push_back(stray);
    stage.AddScene("stage_cover", scene);

    std::string script;
    for (int i = 0; i < 16; ++i) script += "wait 0.25\n" + stage.DumpStep("t" + std::to_string(i));
    script += "wait 6\n" + stage.DumpStep("after");
    ASSERT_EQ(stage.Run("stage_cover", script), 0) << stage.Log();

    // The burst (attack delay 0.5 s, then a shot every 0.4 s, from 1 s after the contact) flies
    // towards the player's tank; no shot ever gets below the wall.
    int seen = 0;
    for (int i = 0; i < 16; ++i) {
        const Json dump = stage.Dump("t" + std::to_string(i));
        for (const Json* shot : stage_testing::ObjectsNamed(dump, "EnemyShot(Clone)")) {
            ++seen;
            EXPECT_GT((*shot)["position"][1].get<double>(), -0.3) << "a shot passed the cover at dump " << i;
        }
    }
    EXPECT_GT(seen, 0) << "the counter-attacking tank never fired";

    const Json after = stage.Dump("after");
    EXPECT_TRUE(stage_testing::ObjectsNamed(after, "EnemyShot(Clone)").empty());
    EXPECT_EQ(GameStateIn(after), 2);  // StageInProgress: the stage goes on
    EXPECT_NE(stage_testing::ObjectAt(after, "PlayerAssembly(Clone)"), nullptr);
    EXPECT_EQ(stage.Log().find("Game Over!"), std::string::npos);
}

TEST(StagePlay, AStageOpenedFirstAppliesTheStoredSoundSwitches) {
    struct Row {
        const char* prefs;  // the stored preference file; nullptr: none yet
        float music, effects;
    };
    const Row rows[] = {
        {nullptr, 0.25f, 0.5f},                                // first start: both on, default volumes
        {R"({"BgmEnabled": 0, "SfxEnabled": 0})", 0.f, 0.f},   // both switched off
        {R"({"BgmEnabled": 2, "SfxEnabled": 1})", 0.f, 0.5f},  // only 1 means on
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.prefs ? row.prefs : "no preferences");
        ScriptedStage stage;
        if (row.prefs) std::ofstream(stage.dir().File("prefs.json")) << row.prefs;
        ASSERT_EQ(stage.Run("stage_training", "wait 1\n" + stage.DumpStep("sound")), 0) << stage.Log();

        const Json dump = stage.Dump("sound");
        auto volumeOf = [&](const char* path) {
            const Json* o = stage_testing::ObjectAt(dump, path);
            if (!o) return -1.f;
            for (const Json& c : (*o)["components"])
                if (c.value("type", "") == "AudioSource") return c.value("volume", -1.f);
            return -1.f;
        };
        EXPECT_FLOAT_EQ(volumeOf("BGM"), row.music);
        for (const char* channel : {"SFX", "SFX/SFX2", "SFX/SFX3"}) EXPECT_FLOAT_EQ(volumeOf(channel), row.effects) << channel;
        const Json* bgm = stage_testing::ObjectAt(dump, "BGM");
        ASSERT_NE(bgm, nullptr);
        EXPECT_EQ((*bgm)["components"][0].value("clip", ""), "sounds/stage_music.ogg");  // the stage's music is on
    }
}
