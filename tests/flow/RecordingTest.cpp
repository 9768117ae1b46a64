// A recorded run replays exactly: the replay's final scene, saved stores and log lines are the
// recorded run's, for a game played in a window (real, irregular frame times) by a script and for
// one driven through SDL's own event queue (mouse, typed text, a window resize). A recording of
// other content is refused, naming the difference.
#include "platform/app/AppRun.h"
#include "platform/app/Recording.h"
#include "platform/app/ScreenView.h"
#include "platform/core/GameObject.h"
#include "platform/io/FileIO.h"
#include "platform/render/RenderTarget.h"
#include "support/LinkedAssets.h"
#include "support/ReadFile.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using ::testing::HasSubstr;

/// Runs the game's executable in `dir` with `args` (`env` may set another SDL driver); its exit code,
/// standard error in `err`.
int Game(const testing::TempDir& dir, const std::string& env, const std::string& args, std::string* err = nullptr) {
    const std::string cmd = "cd '" + dir.Path().string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + env +
                            " '" + TANKRANK_BINARY + "' " + args + " >/dev/null 2>err.txt";
    const int status = std::system(cmd.c_str());
    if (err) *err = ReadFile(dir.Path() / "err.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Every file of a data directory by name (not its folders: the kept recordings).
std::map<std::string, std::string> Stores(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) out[e.path().filename().string()] = ReadFile(e.path());
    return out;
}

/// The log file's lines (it has no clock stamps: those go to standard error only).
std::string LogOf(const fs::path& file) { return ReadFile(file); }

/// The recorded run's and its replay's ends are the same.
void ExpectReplayedExactly(const testing::TempDir& dir, const std::string& env) {
    ASSERT_EQ(Game(dir, env, "--replay run.tkrec --data-dir replay --dump replay.json --log replay.log"), 0)
        << ReadFile(dir.Path() / "err.txt");
    const std::string recorded = ReadFile(dir.Path() / "run.json");
    ASSERT_GT(recorded.size(), 10000u);
    EXPECT_TRUE(recorded == ReadFile(dir.Path() / "replay.json")) << "the final scenes differ";
    EXPECT_EQ(Stores(dir.Path() / "data"), Stores(dir.Path() / "replay"));
    EXPECT_EQ(LogOf(dir.Path() / "run.log"), LogOf(dir.Path() / "replay.log"));
}

// A player's road in a window: log in, rename in Chinese, start a stage, switch both sounds off in
// the settings, aim, fire and tap the quick-time ring.
constexpr const char* kRoad =
    "wait 1\n"
    "click btn_accountLogin\n"
    "wait 1.5\n"
    "click Canvas/SafeArea/Card\n"
    "wait 0.2\n"
    "click Canvas/WindowPlayerInfo/Panel/field_input\n"
    "type 坦克王\n"
    "click Canvas/WindowPlayerInfo/Panel/btn_edit\n"
    "click Canvas/WindowPlayerInfo/Panel/btn_close\n"
    "wait 0.3\n"
    "click Canvas/SafeArea/btn_start\n"
    "wait 3.3\n"
    "click btn_setting\n"
    "wait 0.3\n"
    "click Canvas/WindowSetting/Card/toggle_bgm_row/toggle_bgm\n"
    "click Canvas/WindowSetting/Card/toggle_sfx_row/toggle_sfx\n"
    "click Canvas/WindowSetting/Card/btn_closeWin\n"
    "wait 0.3\n"
    "press Canvas/SafeArea/Joystick/Knob\n"
    "move 0 -60 4\n"
    "release\n"
    "wait 1.3\n"
    "click Canvas/WindowQTE/SpawnArea/img_circle\n"
    "wait 1\n";

TEST(Recording, AWindowRunWithRealFrameTimesReplaysHeadlessToTheSameEnd) {
    testing::TempDir dir;
    test_support::LinkAssetsWithPools(dir.Path() / "assets", "stage_training");
    ASSERT_TRUE(FileIO::WriteAtomic(dir.File("road.script"), kRoad));
    const std::string env = "TANKRANK_ASSETS=assets";
    ASSERT_EQ(Game(dir, env,
                   "--seed 2 --data-dir data --record run.tkrec --dump run.json --log run.log --script road.script"),
              0)
        << ReadFile(dir.Path() / "err.txt");
    // What the player ends up with: the new name and both sounds off.
    EXPECT_THAT(ReadFile(dir.Path() / "data/playerSave.bytes"), HasSubstr("\"Name\":\"玩家坦克王\""));
    EXPECT_THAT(ReadFile(dir.Path() / "data/prefs.json"), HasSubstr("\"SfxEnabled\": 0"));

    std::string error;
    std::optional<Recording> r = Recording::Load(dir.File("run.tkrec"), error);
    ASSERT_TRUE(r) << error;
    EXPECT_TRUE(r->complete);
    const auto [shortest, longest] = std::minmax_element(r->frames.begin(), r->frames.end(),
                                                         [](auto& a, auto& b) { return a.timeStep < b.timeStep; });
    EXPECT_LT(shortest->timeStep, longest->timeStep) << "a window's frames are not all alike";
    EXPECT_FALSE(r->header["stores"].contains("playerSave.bytes"));  // a first run: nothing stored yet

    ExpectReplayedExactly(dir, env);

    // The same recording against the shipped content (other rank pools) is refused, saying why.
    std::string err;
    EXPECT_EQ(Game(dir, "", "--replay run.tkrec --data-dir refused", &err), 1);
    EXPECT_THAT(err, HasSubstr("recorded with other content"));
    EXPECT_FALSE(fs::exists(dir.Path() / "refused" / "playerSave.bytes"));
}

// A window on a machine whose sound device does not open says so in its log and plays silent; its
// replay (headless, which never opens a device) says the same, and plays silent as well. Where
// the device opens, the replay opens none and says nothing, as the recorded run said nothing.
TEST(Recording, AReplayHearsWhatTheRecordedWindowHeardOfItsSoundDevice) {
    struct Case {
        const char* driver;
        bool silent;
    };
    for (const Case& c : {Case{"SDL_AUDIODRIVER=no-such-driver", true}, Case{"SDL_AUDIODRIVER=dummy", false}}) {
        SCOPED_TRACE(c.driver);
        testing::TempDir dir;
        ASSERT_TRUE(FileIO::WriteAtomic(dir.File("road.script"), "wait 0.5\nclick btn_accountLogin\nwait 1\n"));
        ASSERT_EQ(
            Game(dir, c.driver,
                 "--seed 3 --data-dir data --record run.tkrec --dump run.json --log run.log --script road.script"),
            0)
            << ReadFile(dir.Path() / "err.txt");
        EXPECT_EQ(LogOf(dir.Path() / "run.log").find("no sound device") != std::string::npos, c.silent);
        std::string error;
        std::optional<Recording> r = Recording::Load(dir.File("run.tkrec"), error);
        ASSERT_TRUE(r) << error;
        EXPECT_FALSE(r->answers[std::size_t(OutsideWorld::Source::SoundDevice)].empty())
            << "the window's question is kept";
        // The replay's own machine has a sound device: it still neither opens it nor hears otherwise.
        ExpectReplayedExactly(dir, "SDL_AUDIODRIVER=dummy");
    }
}

/// Presses and releases the left mouse button on a shown element, through SDL's event queue.
void PushClick(const std::string& name) {
    GameObject* element = ScreenView::Shown(name);
    ASSERT_TRUE(element) << name;
    std::optional<Vector2> at = ScreenView::TapPoint(*element);
    ASSERT_TRUE(at) << name;
    RenderTarget* window = RenderTarget::OpenWindow();
    ASSERT_TRUE(window);
    const int x = int(at->x), y = window->height() - int(at->y);  // window pixels from the top-left
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        e.button.windowID = SDL_GetWindowID(window->window());
        SDL_PushEvent(&e);
    }
}

void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
}

TEST(Recording, EventsFromSdlsQueueAreRecordedAndReplayed) {
    testing::TempDir dir;
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The game in a child process, with a window: the test stands for the player's hands and
        // puts their events in SDL's queue between frames.
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::freopen("/dev/null", "w", stderr);
        ::chdir(dir.Path().c_str());
        int code = 0;
        auto run = AppRun::Start({"--scene", "home", "--account", "logged-in", "--data-dir", "data", "--frames", "150",
                                  "--record", "run.tkrec", "--dump", "run.json", "--log", "run.log"},
                                 code);
        if (!run) ::_exit(10 + code);
        while (true) {
            switch (run->frames()) {
                case 60: PushClick("Card"); break;  // the profile editor opens
                case 75: PushClick("field_input"); break;
                case 80: PushText("坦克"); break;
                case 85: PushClick("btn_edit"); break;  // the new name is saved
                case 100: SDL_SetWindowSize(RenderTarget::OpenWindow()->window(), 540, 1170); break;
                default: break;
            }
            if (::testing::Test::HasFatalFailure()) ::_exit(20);
            if (!run->Step()) break;
        }
        ::_exit(run->Finish());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the recorded run ended with " << status;

    std::string error;
    std::optional<Recording> r = Recording::Load(dir.File("run.tkrec"), error);
    ASSERT_TRUE(r) << error;
    std::vector<std::string> seen;
    for (const InputEvent& e : r->events)
        if (e.kind != InputEvent::Kind::PointerMove) seen.push_back(Recording::Describe(e));
    EXPECT_THAT(seen, ::testing::IsSupersetOf({std::string("text \"坦克\""), std::string("resize 540x1170")}));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "resize 540x1170"), 1) << "the window's resize, once";
    EXPECT_GE(std::count_if(seen.begin(), seen.end(), [](auto& s) { return s.rfind("down 0", 0) == 0; }), 3);
    EXPECT_THAT(ReadFile(dir.Path() / "data/playerSave.bytes"), HasSubstr("坦克\""));

    ExpectReplayedExactly(dir, "");
}

TEST(Recording, WindowRunsKeepTheirLastThreeRecordingsInTheDataDirectory) {
    testing::TempDir dir;
    for (int frames : {5, 6, 7, 8})
        ASSERT_EQ(Game(dir, "", "--scene home --data-dir data --frames " + std::to_string(frames)), 0);
    ASSERT_EQ(Game(dir, "", "--headless --scene home --data-dir data --frames 9"), 0);  // a headless run keeps none
    const fs::path kept = dir.Path() / "data/recordings";
    EXPECT_FALSE(fs::exists(kept / "run-4.tkrec"));
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        std::string error;
        std::optional<Recording> r = Recording::Load((kept / ("run-" + std::to_string(n) + ".tkrec")).string(), error);
        ASSERT_TRUE(r) << error;
        EXPECT_EQ(r->frames.size(), std::size_t(9 - n));  // run-1 the latest
        EXPECT_TRUE(r->complete);
        EXPECT_EQ(fs::status(kept / ("run-" + std::to_string(n) + ".tkrec")).permissions() & fs::perms::others_read,
                  fs::perms::none);
    }
}

}  // namespace
}  // namespace engine
