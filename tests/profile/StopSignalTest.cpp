// Stop signals against the quit sequence: the first one ends the frame loop and the quit sequence
// runs to its end (exit 0); a second one while that sequence is still running ends the process at
// once, however long the sequence would have taken.
#include "platform/app/App.h"
#include "platform/io/FileIO.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace stop_signal_testing {
namespace {

using namespace std::chrono_literals;

struct StopCase {
    const char* label;
    int first;
    int second;    ///< 0: no second signal
    int expected;  ///< the exit code
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.label; }

/// Waits until `path` exists and holds `text`.
bool WaitFor(const std::string& path, const std::string& text) {
    for (int i = 0; i < 2000; ++i) {
        if (engine::FileIO::ReadAll(path).value_or("").find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

class StopSignal : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopSignal, SecondSignalDuringTheQuitEndsAtOnce) {
    engine::testing::TempDir dir;
    const std::string data = dir.Path().string(), log = dir.File("run.log"), marker = dir.File("quitting");
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The game, in a child process: its quit sequence is held for a long time (a slow disk, a
        // stuck save) after it has told the parent that it started.
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::freopen("/dev/null", "w", stderr);
        engine::AppHooks::quitStarting = [&] {
            engine::FileIO::WriteAtomic(marker, "quitting");
            std::this_thread::sleep_for(GetParam().second ? 60s : 0s);
        };
        ::_exit(engine::App::Run(
            {"--headless", "--scene", "home", "--data-dir", data, "--log", log, "--seconds", "100000"}));
    }
    const auto kill_child = [pid] {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    };
    if (!WaitFor(dir.File("playerSave.bytes"), "{")) {  // started: the first profile is written
        kill_child();
        FAIL() << "the game did not start";
    }
    ::kill(pid, GetParam().first);
    if (GetParam().second) {
        if (!WaitFor(marker, "quitting")) {
            kill_child();
            FAIL() << "the quit sequence did not start";
        }
        ::kill(pid, GetParam().second);
    }
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    ::waitpid(pid, &status, 0);
    const auto waited = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), GetParam().expected);
    // Held for a minute: ending well before that means the second signal cut it short.
    EXPECT_LT(waited, 30s);
    const std::string text = engine::FileIO::ReadAll(log).value_or("");
    EXPECT_NE(text.find("stopping on signal " + std::to_string(GetParam().first)), std::string::npos) << text;
    // The quit sequence reached its end only when nothing cut it short.
    EXPECT_EQ(text.find("ran ") != std::string::npos, GetParam().second == 0) << text;
}

INSTANTIATE_TEST_SUITE_P(App, StopSignal,
                         ::testing::Values(StopCase{"OneSignalRunsTheQuit", SIGTERM, 0, 0},
                                           StopCase{"TermThenInt", SIGTERM, SIGINT, 128 + SIGINT},
                                           StopCase{"IntThenTerm", SIGINT, SIGTERM, 128 + SIGTERM},
                                           StopCase{"HupTwice", SIGHUP, SIGHUP, 128 + SIGHUP}),
                         [](const auto& test) { return std::string(test.param.label); });

}  // namespace
}  // namespace stop_signal_testing
