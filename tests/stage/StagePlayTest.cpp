// The training stage played through the real executable by script, read back from `dump`
// snapshots: what the player ends up with, not only what the log says.
#include "stage/ScriptedStage.h"
#include "support/Printers.h"
#include "support/ReadFile.h"

#include <algorithm>
#include <functional>

using stage_testing::FindComponent;
using stage_testing::Json;
using stage_testing::ScriptedStage;

namespace {

constexpr int kStageClearUI = 5;

std::string ClearTrainingScript() {
    return test_support::ReadFile(std::string(TANKRANK_FIXTURES) + "/turret/clear_training.txt");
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
    // What the player sees at the end: the clear panel, never the fail panel.
    const Json last = stage.Dump("last");
    const Json* clear = stage_testing::ObjectAt(last, "Canvas/PanelClear");
    const Json* fail = stage_testing::ObjectAt(last, "Canvas/PanelFail");
    ASSERT_TRUE(clear && fail);
    EXPECT_TRUE(clear->value("active", false));
    EXPECT_FALSE(fail->value("active", true));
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
        for (const char* channel : {"SFX", "SFX/SFX2", "SFX/SFX3"})
            EXPECT_FLOAT_EQ(volumeOf(channel), row.effects) << channel;
        const Json* bgm = stage_testing::ObjectAt(dump, "BGM");
        ASSERT_NE(bgm, nullptr);
        EXPECT_EQ((*bgm)["components"][0].value("clip", ""), "sounds/stage_music.ogg");  // the stage's music is on
    }
}

namespace {

/// The ammunition the stage interface starts with (the bar's list in the shared canvas).
std::vector<std::string> StartingAmmunition() {
    const Json canvas = Json::parse(
        test_support::ReadFile(std::filesystem::path(TANKRANK_SOURCE_ASSETS) / "templates/stage_canvas.json"), nullptr,
        false);
    std::vector<std::string> out;
    std::function<void(const Json&)> walk = [&](const Json& o) {
        for (const Json& c : o.value("components", Json::array()))
            if (c.value("type", "") == "SpawnButtonManager" && c.contains("_bulletData"))
                out = c["_bulletData"].get<std::vector<std::string>>();
        for (const Json& ch : o.value("children", Json::array())) walk(ch);
    };
    walk(canvas);
    return out;
}

std::vector<std::string> AmmunitionIn(const Json& dump) {
    const Json* bar = FindComponent(dump, "SpawnButtonManager");
    return bar ? (*bar)["_bulletData"].get<std::vector<std::string>>() : std::vector<std::string>{};
}

}  // namespace

TEST(StagePlay, LootFromABoxJoinsTheBarAndSpecialRoundsAreSpentOncePerVolley) {
    // The training stage with its reward box straight ahead of the turret, so that a short drag
    // straight up fires at it (a tap without a drag fires nothing).
    const std::vector<std::string> start = StartingAmmunition();
    auto indexOf = [&](const std::string& asset) {
        return int(std::find(start.begin(), start.end(), asset) - start.begin());
    };
    const int twin = indexOf("data/bullets/double_fire.json"), blast = indexOf("data/bullets/explosion.json");
    ASSERT_GT(blast, 0);
    ASSERT_GT(twin, blast);  // spending the twin round leaves the blast round's button where it was
    ASSERT_EQ(start[0], "data/bullets/single_hit.json");

    ScriptedStage stage;
    Json scene = ScriptedStage::GameScene("stage_training");
    for (Json& o : scene["objects"])
        if (o.value("name", "") == "RewardBox") o["position"] = {0, -4.5, 0};
    stage.AddScene("stage_loot", scene);

    const std::string button = "click Canvas/SafeArea/AmmoBar/Buttons/AmmoButton_";
    const std::string tap = "press Canvas/SafeArea/Joystick/Knob\nmove 0 -60 2\nrelease\n";
    std::string script = "wait 3.5\n";  // the prepare panel's countdown starts play
    script += button + "0\n" + tap + "wait 1.5\n" + stage.DumpStep("plain");  // the box stops it
    // The volley's bullets leave 0.15 s apart; the first has reached the box before the second.
    script += button + std::to_string(twin) + "\n" + tap + "frames 4\n" + stage.DumpStep("volley1");
    script += "frames 7\n" + stage.DumpStep("volley2");
    script += "wait 1.5\n" + button + std::to_string(blast) + "\n" + tap + "wait 0.6\n" + stage.DumpStep("opened");
    script += "click DroppedLoot(Clone)/Item\nframes 2\n" + stage.DumpStep("collected");
    ASSERT_EQ(stage.Run("stage_loot", script), 0) << stage.Log();

    // Entry 0 never runs out.
    EXPECT_EQ(AmmunitionIn(stage.Dump("plain")), start);

    // One twin volley: both bullets of the volley's type, one entry spent.
    std::vector<std::string> left = start;
    left.erase(left.begin() + twin);
    for (const char* name : {"volley1", "volley2"}) {
        const Json volley = stage.Dump(name);
        EXPECT_EQ(AmmunitionIn(volley), left) << name;
        int bullets = 0;
        for (const Json* b : stage_testing::ObjectsNamed(volley, "PlayerBullet(Clone)"))
            for (const Json& c : (*b)["components"])
                if (c.value("type", "") == "Bullet") {
                    EXPECT_EQ(c.value("bulletData", ""), "data/bullets/double_fire.json") << name;
                    ++bullets;
                }
        EXPECT_EQ(bullets, 1) << name;
    }

    // The blast round opens the box and is spent; its loot lies where the box stood.
    const Json opened = stage.Dump("opened");
    left.erase(left.begin() + blast);
    EXPECT_EQ(AmmunitionIn(opened), left);
    EXPECT_EQ(stage_testing::ObjectAt(opened, "RewardBox"), nullptr);
    ASSERT_NE(stage_testing::ObjectAt(opened, "DroppedLoot(Clone)/Item"), nullptr) << "the box dropped nothing";

    // A tap on it puts it into the bar at once.
    const Json collected = stage.Dump("collected");
    EXPECT_EQ(stage_testing::ObjectAt(collected, "DroppedLoot(Clone)"), nullptr);
    const std::vector<std::string> now = AmmunitionIn(collected);
    ASSERT_EQ(now.size(), left.size() + 1);
    EXPECT_TRUE(std::equal(left.begin(), left.end(), now.begin()));
    EXPECT_NE(now.back().find("data/bullets/"), std::string::npos);
    EXPECT_NE(stage.Log().find("Add to Button List"), std::string::npos);
}
