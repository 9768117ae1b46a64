// End to end: the committed script plays the training stage headless, as a player would, until
// the stage is cleared; the profile saved at quit carries the stage's badge grant.
#include "support/ReadFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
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

namespace {

/// The first component of `type` in a scene dump, with its object's path.
nlohmann::json DumpedComponent(const nlohmann::json& dump, const std::string& type, std::string* path = nullptr) {
    for (const auto& o : dump["objects"])
        for (const auto& c : o["components"])
            if (c.value("type", "") == type) {
                if (path) *path = o.value("path", "");
                return c;
            }
    return nlohmann::json();
}

/// Shots in flight: bullets that are not the template.
int LiveBullets(const nlohmann::json& dump) {
    int n = 0;
    for (const auto& o : dump["objects"])
        if (o.value("path", "") == "PlayerBullet(Clone)" && o.value("active", false)) ++n;
    return n;
}

}  // namespace

// An aim given up: the knob dragged out and brought back into its cancel zone, and a tap without a
// drag, fire nothing and cost nothing; the line hides and the scene brightens. A drag released
// outside the zone then fires and is charged as usual.
TEST(TrainingStage, AnAimReleasedInTheCancelZoneFiresNothingAndSpendsNothing) {
    engine::testing::TempDir dir;
    const std::string log = (dir.Path() / "run.log").string();
    const std::string script = (dir.Path() / "cancel.txt").string();
    const std::string given = (dir.Path() / "given_up.json").string(), fired = (dir.Path() / "fired.json").string();
    std::ofstream(script) << "wait 3.7\n"
                             "press Canvas/SafeArea/Joystick/Knob\n"
                             "move 0 -60 4\n"
                             "move 0 58 4\n"
                             "release\n"
                             "wait 0.5\n"
                             "press Canvas/SafeArea/Joystick/Knob\n"
                             "release\n"
                             "wait 2\n"
                             "dump " +
                                 given +
                                 "\n"
                                 "press Canvas/SafeArea/Joystick/Knob\n"
                                 "move 0 -60 4\n"
                                 "release\n"
                                 "wait 0.2\n"
                                 "dump " +
                                 fired + "\n";
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + TANKRANK_BINARY +
                            "' --headless --scene stage_training --seed 7 --script '" + script + "' --data-dir '" +
                            dir.Path().string() + "' --log '" + log + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadFile(log);

    const auto before = nlohmann::json::parse(ReadFile(given), nullptr, false);
    const auto after = nlohmann::json::parse(ReadFile(fired), nullptr, false);
    ASSERT_TRUE(before.is_object() && after.is_object());
    const int allowance = DumpedComponent(before, "SimpleGame").value("shootingCount", -1);
    EXPECT_EQ(allowance, 20) << "the training stage's whole allowance";
    EXPECT_EQ(LiveBullets(before), 0);
    EXPECT_EQ(DumpedComponent(before, "Turret").value("canShoot", false), true) << "no reload started";
    EXPECT_EQ(DumpedComponent(before, "ToogleDarkness").value("isPressed", true), false) << "the scene stays dimmed";
    std::string linePath;
    EXPECT_EQ(DumpedComponent(before, "LineRenderer", &linePath).value("enabled", true), false) << linePath;
    for (const auto& o : before["objects"]) {
        const std::string path = o.value("path", "");
        if (path.size() > 11 && path.compare(path.size() - 11, 11, "/CancelZone") == 0) {
            EXPECT_FALSE(o.value("active", true)) << "the cancel zone shows after the release";
        }
    }

    EXPECT_EQ(LiveBullets(after), 1) << "a drag released outside the zone fires";
    EXPECT_EQ(DumpedComponent(after, "Turret").value("canShoot", true), false) << "and reloads, to be charged";
}

}  // namespace turret_testing
