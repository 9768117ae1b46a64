#include "platform/app/App.h"

#include "platform/account/AccountPlatform.h"
#include "platform/app/Autoplay.h"
#include "platform/app/CommandLine.h"
#include "platform/app/ScriptDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/Validator.h"
#include "platform/io/Application.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/Random.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenSettings.h"
#include "platform/ui/Toast.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace engine {
namespace {

/// The text the player sees when the data directory cannot take a save.
constexpr const char* kCannotSave = "存档无法保存";
/// The text a second copy of the game on the same data directory shows: it plays, but keeps nothing.
constexpr const char* kDirectoryInUse = "游戏已在别处运行，本次进度不会保存";

// The first stop signal asks the frame loop to end (the quit sequence then runs as for any other way
// of quitting); a second one, while that sequence runs, ends the process at once.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    if (g_stopSignal != 0) ::_exit(128 + signal);
    g_stopSignal = signal;
}

/// Installs the stop-signal handler for the life of a run (before SDL starts, which then leaves
/// these signals to us) and restores the previous handlers after it.
class StopSignals {
public:
    static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
    StopSignals() {
        g_stopSignal = 0;
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &action, &previous_[i]);
    }
    ~StopSignals() {
        for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &previous_[i], nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    [[nodiscard]] static int Received() { return g_stopSignal; }

private:
    struct sigaction previous_[std::size(kSignals)] {};
};

bool HaveDisplay() { return RenderTarget::DisplayAvailable(); }

/// A PNG of the last frame; false with `error` when it cannot be written.
bool SaveScreenshot(const std::string& path, std::string& error) {
    Renderer* r = Renderer::Current();
    if (!r) return error = "no renderer is running", false;
    return r->SaveScreenshot(path, error);
}

}  // namespace

int App::Run(const std::vector<std::string>& args) {
    AppOptions& o = AppOptions::Current();
    o = AppOptions{};
    std::string error;
    if (!CommandLine::Parse(args, o, error)) {
        std::fprintf(stderr, "tankrank: %s\n", error.c_str());
        std::fprintf(stderr, "try 'tankrank --help'\n");
        return 2;
    }
    ScreenSettings::Current() = ScreenSettings{o.width, o.height, o.safeArea};
    if (o.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("tankrank %s\n", TANKRANK_VERSION);
        return 0;
    }
    if (o.logFile && !Log::OpenFile(*o.logFile)) {
        std::fprintf(stderr, "tankrank: cannot write the log file '%s'\n", o.logFile->c_str());
        return 1;
    }
    if (o.validate) {
        int faults = Validator::Run(stdout);
        Log::CloseFile();
        return faults > 0 ? 3 : 0;
    }
    StopSignals stopSignals;
    DataDirectory::ResetWriteFailures();
    DataDirectory::onWriteFailure = [] {
        if (Engine::TryCurrent()) Toast::Show(kCannotSave);  // before the first scene: shown once it is up
    };
    if (o.dataDir) DataDirectory::Set(*o.dataDir);
    // A second copy on the same directory must not write over the first one's progress.
    const bool inUse = !DataDirectory::Lock();
    if (!inUse) DataDirectory::Prepare();
    if (o.accountLoggedIn) AccountPlatform::SetLoggedIn(*o.accountLoggedIn);
    std::unique_ptr<AutoplayPlayer> bot;
    if (o.autoplay) {
        // A run without --seed still replays: it takes one from the clock and prints it.
        if (!o.seed) o.seed = uint32_t(std::chrono::system_clock::now().time_since_epoch().count() % 1000000);
        bot = Autoplay::Create(AutoplaySettings{*o.autoplay, *o.seed});
        if (!bot) {
            std::fprintf(stderr, "tankrank: no autoplay player in this build\n");
            Log::CloseFile();
            return 1;
        }
    }
    if (o.seed) Random::InitState(*o.seed);
    if (!o.headless && !HaveDisplay()) {
        Log::Info("no display found: running headless");
        o.headless = true;
    }
    Application::isHeadless = o.headless;
    if (inUse && o.headless) {
        // Scripts, bots and tests run headless for what they leave behind: going on without saving
        // would report a success whose results vanish, so stop before anything runs.
        std::fprintf(stderr,
                     "tankrank: another copy of the game is using the data directory %s; use another --data-dir\n",
                     DataDirectory::Get().c_str());
        DataDirectory::Unlock();
        Log::CloseFile();
        return 1;
    }

    ScriptDriver script;
    if (o.script && !script.LoadFile(*o.script, error)) {
        std::fprintf(stderr, "tankrank: %s\n", error.c_str());
        Log::CloseFile();
        return 4;
    }

    int code = 0;
    {
        Engine engine;
        std::string scene = o.scene ? *o.scene : ProjectSettings::Get().firstScene;
        if (!engine.LoadSceneNow(scene)) {
            std::fprintf(stderr, "tankrank: the scene '%s' cannot be loaded (see the log)\n", scene.c_str());
            engine.Shutdown();
            DataDirectory::onWriteFailure = nullptr;
            Log::CloseFile();
            return 1;
        }
        if (inUse) Toast::Show(kDirectoryInUse);
        else if (DataDirectory::WriteFailed()) Toast::Show(kCannotSave);  // found before there was a screen
        const double frameTime = 1.0 / 60.0;
        int64_t frames = 0;
        int64_t frameLimit = o.frames ? *o.frames : (o.seconds && o.headless ? int64_t(*o.seconds * 60.0 + 0.5) : -1);
        auto start = std::chrono::steady_clock::now();
        auto last = start;
        while (true) {
            if (int signal = StopSignals::Received()) {
                Log::Info("stopping on signal {}", signal);
                break;
            }
            if (frameLimit >= 0 && frames >= frameLimit) break;
            if (o.seconds && !o.headless &&
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= *o.seconds)
                break;
            if (o.script) {
                auto status = script.BeforeFrame();
                if (status == ScriptDriver::Status::Failed) {
                    Log::Error(script.failure());
                    std::fprintf(stderr, "tankrank: %s\n", script.failure().c_str());
                    code = 4;
                    break;
                }
                if (status != ScriptDriver::Status::RunFrame) break;
            }
            if (bot && !bot->BeforeFrame()) break;
            double dt = frameTime;
            if (!o.headless) {
                // Real time, paced to about 60 frames a second.
                auto target = last + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                         std::chrono::duration<double>(frameTime));
                std::this_thread::sleep_until(target);
                auto now = std::chrono::steady_clock::now();
                dt = std::chrono::duration<double>(now - last).count();
                last = now;
            }
            engine.Frame(dt);
            ++frames;
            if (engine.quitRequested()) break;
        }
        if (o.screenshot) {
            if (!SaveScreenshot(*o.screenshot, error)) {
                std::fprintf(stderr, "tankrank: screenshot failed: %s\n", error.c_str());
                if (code == 0) code = 1;
            } else {
                Log::Info("screenshot written to {}", *o.screenshot);
            }
        }
        if (bot) code = bot->Finish();
        if (AppHooks::quitStarting) AppHooks::quitStarting();
        engine.Shutdown();
        Log::Info("ran {} frames ({:.2f} s of game time)", frames, Time::timeAsDouble);
    }
    DataDirectory::onWriteFailure = nullptr;
    DataDirectory::Unlock();
    if (code == 0 && DataDirectory::WriteFailed()) {
        Log::Error("ending with a failure: the player's data could not be saved");
        code = 1;
    }
    Log::CloseFile();
    return code;
}

}  // namespace engine
