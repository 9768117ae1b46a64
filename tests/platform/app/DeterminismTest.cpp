// The same seed, script and build replay the same game: a scripted stage (aim, fire, the
// quick-time tap) run twice per seed ends in byte-identical scene dumps. TANKRANK_DETERMINISM_SEEDS
// widens the sweep (100 off the quick suite).
#include "platform/io/FileIO.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

/// The training stage played by a finger: the prepare count-down, a drag on the joystick that turns
/// the turret, a shot, and its flight and hits.
const char* const kPlay =
    "wait 3.7\n"
    "press Canvas/SafeArea/Joystick/Knob\n"
    "move -60 40 6\n"
    "frames 3\n"
    "move 60 20 6\n"
    "release\n"
    "wait 4\n";

std::string Replay(const testing::TempDir& dir, int seed, const std::string& run, const std::string& steps) {
    const std::string script = dir.File(run + ".script"), dump = dir.File(run + ".json");
    EXPECT_TRUE(FileIO::WriteAtomic(script, steps + "dump " + dump + "\n"));
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + TANKRANK_BINARY +
                            "' --headless --scene stage_training --seed " + std::to_string(seed) + " --script '" +
                            script + "' --data-dir '" + dir.File("data-" + run) + "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    return FileIO::ReadAll(dump).value_or("<no dump>");
}

TEST(Determinism, EverySeedReplaysAScriptedStageToTheSameDump) {
    const std::string steps = kPlay;
    const char* env = std::getenv("TANKRANK_DETERMINISM_SEEDS");
    const int seeds = env ? std::atoi(env) : 4;
    testing::TempDir dir;
    for (int seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE(seed);
        const std::string first = Replay(dir, seed, "a", steps);
        ASSERT_GT(first.size(), 1000u);
        EXPECT_TRUE(first == Replay(dir, seed, "b", steps));
    }
}

}  // namespace
}  // namespace engine
