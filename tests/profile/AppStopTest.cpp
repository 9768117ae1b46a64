// The app stopped from outside: every stop signal runs the quit sequence, and a data directory
// that cannot take a save is told to the player and ends the run with a failure code.
#include "platform/io/FileIO.h"
#include "platform/io/JsonReader.h"
#include "profile/PlayerSave.h"
#include "support/ProfileTestKit.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace tankrank;

using profile_test::kDefaultSave;

namespace {

/// One run of the tankrank binary, headless, on the home scene.
class GameProcess {
public:
    explicit GameProcess(const std::string& dataDir, const std::string& log, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {TANKRANK_BINARY, "--headless", "--data-dir", dataDir,
                                         "--scene",       "home",       "--log",      log};
        args.insert(args.end(), extra.begin(), extra.end());
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            std::freopen("/dev/null", "w", stderr);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~GameProcess() {
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
    }
    void Signal(int signal) const { ::kill(pid_, signal); }
    /// The exit code, or 128 + the signal that ended it.
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t pid_ = -1;
    bool waited_ = false;
};

int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

/// Waits until `path` holds `text` (the running game has got that far).
bool WaitFor(const std::string& path, const std::string& text) {
    for (int i = 0; i < 1000; ++i) {
        if (engine::FileIO::ReadAll(path).value_or("").find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class AppStop : public ::testing::TestWithParam<int> {
protected:
    profile_test::DataDir dir;
    std::string log = dir.Path() + "/run.log";
};

TEST_P(AppStop, SignalRunsTheQuitSequenceOnceAndExitsZero) {
    GameProcess run(dir.Path(), log, {"--seconds", "100000"});
    ASSERT_TRUE(WaitFor(log, kDefaultSave));  // started: the default profile is written
    run.Signal(GetParam());
    EXPECT_EQ(run.Wait(), 0);
    const std::string text = engine::FileIO::ReadAll(log).value_or("");
    EXPECT_EQ(Occurrences(text, "stopping on signal " + std::to_string(GetParam())), 1);
    EXPECT_EQ(Occurrences(text, kDefaultSave), 2);  // the first-start write and exactly one quit save
    EXPECT_EQ(dir.ReadSave(), kDefaultSave);
}

INSTANTIATE_TEST_SUITE_P(Game, AppStop, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& test) { return std::string(sigabbrev_np(test.param)); });

TEST(AppDataDirectory, UnusableDirectoryIsToldAndTheRunEndsWithCodeOne) {
    profile_test::DataDir dir;
    const std::string log = dir.Path() + "/run.log";
    // A data directory whose store names are taken by things that cannot be files.
    const std::string data = dir.Path() + "/data";
    std::filesystem::create_directories(data + "/playerSave.bytes");
    ASSERT_EQ(::mkfifo((data + "/prefs.json").c_str(), 0600), 0);
    GameProcess run(data, log, {"--frames", "30"});
    EXPECT_EQ(run.Wait(), 1);
    const std::string text = engine::FileIO::ReadAll(log).value_or("");
    EXPECT_NE(text.find("The profile could not be saved"), std::string::npos) << text;
    EXPECT_NE(text.find("ending with a failure"), std::string::npos) << text;
    EXPECT_TRUE(std::filesystem::is_directory(data + "/playerSave.bytes"));
    EXPECT_TRUE(std::filesystem::is_fifo(data + "/prefs.json"));
}

TEST(AppDataDirectory, StaleTemporaryFilesAreRemovedAtStart) {
    profile_test::DataDir dir;
    const std::string stale = dir.SavePath() + ".999999-0.tmp";  // no such process
    ASSERT_TRUE(engine::FileIO::WriteAtomic(stale, R"({"Uid":"half"})"));
    GameProcess run(dir.Path(), dir.Path() + "/run.log", {"--frames", "2"});
    EXPECT_EQ(run.Wait(), 0);
    EXPECT_FALSE(std::filesystem::exists(stale));
}

TEST(AppKill, KilledAtRandomMomentsWhileSavingEveryStoreStaysWhole) {
    // The short form of scripts/killtest: the profile saved at the end of every frame in which a
    // gender toggle flips it, killed with SIGKILL at moments spread over start-up and the flips.
    profile_test::DataDir dir;
    const std::string script = dir.Path() + "/flip.script";
    std::string steps = "frames 2\nclick Canvas/SafeArea/Card\nframes 2\n";
    for (int i = 0; i < 300; ++i)
        steps +=
            "click Canvas/WindowPlayerInfo/Panel/toggle_gender/toggle_female\n"
            "click Canvas/WindowPlayerInfo/Panel/toggle_gender/toggle_male\n";
    ASSERT_TRUE(engine::FileIO::WriteAtomic(script, steps));
    const std::string data = dir.Path() + "/data";
    std::filesystem::create_directories(data);
    int saves = 0;
    for (int run = 0; run < 12; ++run) {
        const std::string log = dir.Path() + "/run.log";
        std::filesystem::remove(log);
        GameProcess game(data, log, {"--script", script});
        // Once the gender flips have begun (the editor is open), at a moment spread over them.
        ASSERT_TRUE(WaitFor(log, "\"Gender\":1"));
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + 17 * run));
        game.Signal(SIGKILL);
        game.Wait();
        const auto profile = engine::FileIO::Read(data + "/playerSave.bytes");
        if (profile.status == engine::FileIO::ReadResult::Status::Missing) continue;  // killed before the first save
        std::string fault;
        auto save = PlayerSave::FromJsonText(profile.data, &fault);
        ASSERT_TRUE(save) << "run " << run << ": " << fault << " in " << profile.data;
        EXPECT_EQ(save->Uid, "p001");
        ++saves;
        for (const char* store : {"npcSave.bytes", "prefs.json"}) {
            const auto r = engine::FileIO::Read(data + "/" + store);
            if (r.status == engine::FileIO::ReadResult::Status::Missing) continue;
            EXPECT_TRUE(engine::JsonReader::Parse(r.data).ok()) << store << " torn in run " << run;
        }
    }
    EXPECT_EQ(saves, 12);
    // The next start finds nothing to keep aside and removes what the kills left half-written.
    GameProcess check(data, dir.Path() + "/check.log", {"--frames", "1"});
    EXPECT_EQ(check.Wait(), 0);
    for (const auto& e : std::filesystem::directory_iterator(data)) {
        const std::string name = e.path().filename().string();
        EXPECT_EQ(name.find(".damaged-"), std::string::npos) << name;
        EXPECT_FALSE(name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) << name;
    }
}

}  // namespace
