// The launcher scene played by script as a player would: pick the knock-back mode, aim up the
// middle, let go, and look at what is left.
#include "support/Printers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using Json = nlohmann::json;

// Runs the game binary headless on a written script and judges the shot from the JSON scene dump
// it leaves behind. The two finders look up an object by path and a component by type; they return
// pointers into the parsed document, or null, so the document must outlive them. Both expect the
// array they search to be present.
const Json* FindObject(const Json& scene, const std::string& path) {
    for (const Json& o : scene["objects"])
        if (o.value("path", "") == path) return &o;
    return nullptr;
}

const Json* FindComponent(const Json& object, const std::string& type) {
    for (const Json& c : object["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

TEST(LauncherScene, AKnockBackShotUpTheMiddleDamagesAndPushesTheTargetsAndFreesTheJoystick) {
    engine::testing::TempDir dir;
    const std::string dump = dir.File("dump.json"), script = dir.File("script.txt");
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the game starts. The 70 frames after the release let the shot land and be removed
    // before the dump.
    std::ofstream(script) << "frames 10\nclick btn_modeKnockBack\nframes 2\n"
                             "press Joystick\nmove 0 -90 10\nrelease\nframes 70\n"
                             "dump "
                          << dump << "\nquit\n";
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + TANKRANK_BINARY +
                            "' --headless --scene launcher --data-dir '" + dir.File("data") + "' --script '" + script +
                            "' >'" + dir.File("out.txt") + "' 2>&1";
    const int status = std::system(cmd.c_str());
    // The result of system is a wait status, so a normal exit and a zero exit code are checked
    // separately.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(dump);
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions turned off, a missing or broken dump gives a discarded value, which the next
    // check rejects.
    const Json scene = Json::parse(ss.str(), nullptr, false);
    ASSERT_TRUE(scene.is_object());

    const Json* target = FindObject(scene, "TargetB");  // straight above the launcher, at (0.4, 5.2)
    ASSERT_TRUE(target);
    // The expected value starts from 3 health and a strength of 14: 14 % 3 = 2, which leaves 1.
    EXPECT_EQ((*FindComponent(*target, "Damagable"))["health"], 3 - 14 % 3);
    // Distance from the starting point in either direction, since the blast may push the target
    // sideways as well as up.
    const double moved = std::hypot(double((*target)["position"][0]) - 0.4, double((*target)["position"][1]) - 5.2);
    EXPECT_GT(moved, 0.2);
    EXPECT_EQ(FindObject(scene, "LauncherAmmo(Clone)"), nullptr);  // the projectile is gone
    const Json* bg = FindObject(scene, "Canvas/Joystick");
    ASSERT_TRUE(bg);
    EXPECT_EQ((*FindComponent(*bg, "Image"))["raycastTarget"], true);
    const Json* mode = FindObject(scene, "Canvas/Modes/btn_modeKnockBack");
    ASSERT_TRUE(mode);
    EXPECT_NEAR(double((*FindComponent(*mode, "Image"))["color"][0]), 0.95, 1e-4);  // its mode's tint
}

}  // namespace
