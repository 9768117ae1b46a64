// End to end: the game itself, headless, leaves a stage through the settings window at three
// moments (the quick-time ring open, the sentry's attack sounding, the destroy flash fading) and
// lands on the home screen at full speed with every effect channel silent, and no result of the
// left stage in the saved profile. The stage is the training ground with its sentry alone: one
// straight shot up reaches it.
#include "ScriptedStage.h"

#include <string>
#include <utility>

namespace stage_testing {

namespace {

struct Leave {
    const char* name;
    const char* play;  ///< from the first shot to the moment of leaving, dump "moment" included
    int badges;        ///< the profile's badges after the run (7 before it)
};

void PrintTo(const Leave& c, std::ostream* os) { *os << c.name; }

const char* const kFire =
    "wait 3.5\n"
    "press Canvas/SafeArea/Joystick/Knob\n"
    "move 0 -60 4\n"
    "release\n"
    "wait 1\n";

/// The sound channel of the sound service's object `path` in a dump: (playing, looping).
std::pair<bool, bool> ChannelOf(const Json& dump, const std::string& path) {
    const Json* o = ObjectAt(dump, path);
    if (!o) return {true, true};
    for (const Json& c : (*o)["components"])
        if (c.value("type", "") == "AudioSource") return {c.value("isPlaying", true), c.value("loop", true)};
    return {true, true};
}

bool Shown(const Json& dump, const std::string& path) {
    const Json* o = ObjectAt(dump, path);
    return o && o->value("active", false);
}

}  // namespace

class StageExitScript : public ::testing::TestWithParam<Leave> {};

TEST_P(StageExitScript, LeavesHomeAtFullSpeedAndSilent) {
    const Leave& c = GetParam();
    ScriptedStage run;
    Json scene = ScriptedStage::GameScene("stage_training");
    for (Json& o : scene["objects"])
        if (o.value("name", "") == "SimpleGame") o["components"][0]["_enemyComp"] = Json::array();
    run.AddScene("stage_sentry", scene);
    std::ofstream(run.dir().File("playerSave.bytes"), std::ios::binary)
        << R"({"Uid":"p001","Name":"玩家","Nationality":"China","Badge":7,"Rank":5,"Gender":0,"Avatar":0})";
    const std::string script = std::string(kFire) + c.play + run.DumpStep("moment") +
                               "click Canvas/SafeAreaTop/TopUI/btn_setting\n"
                               "click Canvas/WindowSetting/Card/btn_exitLevel\n"
                               "wait 1\n" +
                               run.DumpStep("home") + "wait 5\n" + run.DumpStep("later");
    ASSERT_EQ(run.Run("stage_sentry", script), 0) << run.Log();

    const Json moment = run.Dump("moment");
    ASSERT_TRUE(moment.is_object());
    const std::string name = c.name;
    if (name == "ring") {
        EXPECT_TRUE(Shown(moment, "Canvas/WindowQTE"));
        EXPECT_FLOAT_EQ(moment.value("timeScale", 0.f), 0.1f);
        EXPECT_EQ(ChannelOf(moment, "SFX/SFX2"), std::make_pair(true, true));  // the tick loop
    } else if (name == "attack") {
        EXPECT_TRUE(Shown(moment, "Canvas/RedAlert"));
        EXPECT_EQ(ChannelOf(moment, "SFX/SFX3"), std::make_pair(true, true));  // the warning loop
    } else {
        const Json* flash = ObjectAt(moment, "Canvas/DestroyFlash");
        ASSERT_NE(flash, nullptr);
        float alpha = 0;
        for (const Json& comp : (*flash)["components"])
            if (comp.value("type", "") == "DestroyFlash") alpha = comp.value("alphaValue", 0.f);
        EXPECT_GT(alpha, 0.3f);
    }

    const Json home = run.Dump("home"), later = run.Dump("later");
    ASSERT_TRUE(home.is_object() && later.is_object());
    EXPECT_EQ(home.value("scene", ""), "home");
    EXPECT_FLOAT_EQ(home.value("timeScale", 0.f), 1);
    EXPECT_NEAR(later.value("time", 0.0) - home.value("time", 0.0), 5.0, 1e-3);  // 300 frames, 5 s of game
    for (const Json* d : {&home, &later}) {
        EXPECT_EQ(ChannelOf(*d, "SFX/SFX2"), std::make_pair(false, false));
        EXPECT_EQ(ChannelOf(*d, "SFX/SFX3"), std::make_pair(false, false));
        EXPECT_FALSE(ChannelOf(*d, "SFX").second);
    }

    // Left before any result panel: no win or loss recorded, the rank where it was.
    const Json saved = Json::parse(ReadFile(run.dir().Path() / "playerSave.bytes"), nullptr, false);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved.value("Rank", -1), 5);
    EXPECT_EQ(saved.value("Badge", -1), c.badges);
    EXPECT_EQ(run.Log().find("0, 1\n"), std::string::npos) << run.Log();
    EXPECT_EQ(run.Log().find("1, 0\n"), std::string::npos) << run.Log();
}

INSTANTIATE_TEST_SUITE_P(Moments, StageExitScript,
                         ::testing::Values(
                             // The ring is open: the settings button lies above its backdrop and pauses it.
                             Leave{"ring", "", 7},
                             // The ring runs out (a miss: the sentry survives) and the provoked sentry attacks.
                             Leave{"attack", "wait 11\n", 7},
                             // The ring is tapped: the sentry falls, the stage is decided (its badges granted at once),
                             // and two seconds later the destroy flash fades.
                             Leave{"flash", "click Canvas/WindowQTE/SpawnArea/img_circle\nwait 2.2\n", 27}),
                         [](const ::testing::TestParamInfo<Leave>& test) { return std::string(test.param.name); });

}  // namespace stage_testing
