// The autoplay bot as a process: it plays a stage through the joystick alone, reports it, and the
// player's profile keeps what the stage gave.
#include "platform/io/TempDir.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using ::testing::HasSubstr;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct BotRun {
    int code = -1;
    std::string out;
};

BotRun Autoplay(const engine::testing::TempDir& dir, const std::string& args) {
    std::string out = dir.File("stdout.txt");
    std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(TANKRANK_BINARY) +
                      "' --headless --data-dir '" + dir.File("data") + "' --log '" + dir.File("log.txt") + "' " + args +
                      " >'" + out + "' 2>/dev/null";
    int status = std::system(cmd.c_str());
    BotRun r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(out);
    return r;
}

TEST(Autoplay, ClearsTheTrainingStageThroughTheJoystick) {
    engine::testing::TempDir dir;
    BotRun r = Autoplay(dir, "--scene stage_training --autoplay 1 --seed 3");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_THAT(r.out, HasSubstr("stage 1: stage_training | "));
    EXPECT_THAT(r.out, HasSubstr(" | clear | 3 stars | "));
    EXPECT_THAT(r.out, HasSubstr("autoplay: 1 stage played of 1, 1 cleared, 0 failed"));
    // The cleared stage's badges reached the saved profile (tanks' badges plus shots left).
    auto save = nlohmann::json::parse(ReadFile(dir.File("data/playerSave.bytes")), nullptr, false);
    ASSERT_TRUE(save.is_object());
    EXPECT_GT(save["Badge"].get<int>(), 4);
    // The log shows the game saw a clear, not only the bot.
    EXPECT_THAT(ReadFile(dir.File("log.txt")), HasSubstr("Stage Complete\n"));
}

TEST(Autoplay, TheSameSeedReplaysTheSameRun) {
    engine::testing::TempDir a, b;
    BotRun first = Autoplay(a, "--scene stage_training --autoplay 1 --seed 11");
    BotRun second = Autoplay(b, "--scene stage_training --autoplay 1 --seed 11");
    ASSERT_EQ(first.code, 0);
    EXPECT_EQ(first.out, second.out);
}

}  // namespace
