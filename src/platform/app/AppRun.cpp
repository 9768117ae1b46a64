#include "platform/app/AppRun.h"

#include "platform/account/AccountPlatform.h"
#include "platform/app/App.h"
#include "platform/app/Autoplay.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Recorder.h"
#include "platform/app/Recording.h"
#include "platform/app/Replayer.h"
#include "platform/app/ScriptDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneDumper.h"
#include "platform/data/Validator.h"
#include "platform/io/Application.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/FileIO.h"
#include "platform/io/Random.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenSettings.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Toast.h"

#include <cmath>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <thread>

namespace engine {
namespace {

/// The text the player sees when the data directory cannot take a save.
constexpr const char* kCannotSave = "存档无法保存";
/// The text a second copy of the game on the same data directory shows: it plays, but keeps nothing.
constexpr const char* kDirectoryInUse = "游戏已在别处运行，本次进度不会保存";

/// The headless frame, and the window's paced one.
constexpr double kFrameTime = 1.0 / 60.0;

/// A recording asked for by --record stops growing here (about a day of play), below the size of
/// file the replay reads.
constexpr std::size_t kRecordSizeCap = FileIO::MaxReadSize - (std::size_t(4) << 20);

// The first stop signal asks the frame loop to end (the quit sequence then runs as for any other way
// of quitting); a second one, while that sequence runs, ends the process at once.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    if (g_stopSignal != 0) ::_exit(128 + signal);
    g_stopSignal = signal;
}

/// A PNG of the last frame; false with `error` when it cannot be written.
bool SaveScreenshot(const std::string& path, std::string& error) {
    Renderer* r = Renderer::Current();
    if (!r) return error = "no renderer is running", false;
    return r->SaveScreenshot(path, error);
}

}  // namespace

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
    struct sigaction previous_[std::size(kSignals)]{};
};

AppRun::AppRun() : options_(AppOptions::Current()) {}

AppRun::~AppRun() {
    if (engine_) {  // never finished: still leave the engine and the process as they were
        engine_.reset();
        DataDirectory::onWriteFailure = nullptr;
        DataDirectory::Unlock();
        Log::CloseFile();
    }
}

std::unique_ptr<AppRun> AppRun::Start(const std::vector<std::string>& args, int& exitCode) {
    AppOptions& o = AppOptions::Current();
    o = AppOptions{};
    exitCode = 0;
    std::string error;
    if (!CommandLine::Parse(args, o, error)) {
        std::fprintf(stderr, "tankrank: %s\n", error.c_str());
        std::fprintf(stderr, "try 'tankrank --help'\n");
        exitCode = 2;
        return nullptr;
    }
    ScreenSettings::Current() = ScreenSettings{o.width, o.height, o.safeArea};
    if (o.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return nullptr;
    }
    if (o.version) {
        std::printf("tankrank %s\n", TANKRANK_VERSION);
        return nullptr;
    }
    if (o.printRecording) {
        std::optional<Recording> r = Recording::Load(*o.printRecording, error);
        if (!r) {
            std::fprintf(stderr, "tankrank: %s\n", error.c_str());
            exitCode = 1;
            return nullptr;
        }
        if (!error.empty()) std::fprintf(stderr, "tankrank: %s\n", error.c_str());
        r->Print(stdout);
        return nullptr;
    }
    if (o.logFile && !Log::OpenFile(*o.logFile)) {
        std::fprintf(stderr, "tankrank: cannot write the log file '%s'\n", o.logFile->c_str());
        exitCode = 1;
        return nullptr;
    }
    if (o.validate) {
        int faults = Validator::Run(stdout);
        Log::CloseFile();
        exitCode = faults > 0 ? 3 : 0;
        return nullptr;
    }
    std::unique_ptr<AppRun> run(new AppRun());
    if (o.replay) {
        // The recorded run's screen, scene, seed and login, headless, for as many frames as it had.
        run->replayer_ = Replayer::Open(*o.replay, o.dataDir, error);
        if (!run->replayer_) {
            std::fprintf(stderr, "tankrank: %s\n", error.c_str());
            Log::CloseFile();
            exitCode = 1;
            return nullptr;
        }
        if (!error.empty()) std::fprintf(stderr, "tankrank: %s\n", error.c_str());
        const Json& h = run->replayer_->recording().header;
        o.dataDir = run->replayer_->dataDir();
        o.headless = true;
        if (auto scene = h.find("scene"); scene != h.end() && scene->is_string()) o.scene = scene->get<std::string>();
        if (auto seed = h.find("seed"); seed != h.end() && seed->is_number_unsigned()) o.seed = seed->get<uint32_t>();
        if (auto screen = h.find("screen"); screen != h.end() && screen->is_object()) {
            o.width = screen->value("width", o.width);
            o.height = screen->value("height", o.height);
            if (auto safe = screen->find("safeArea"); safe != screen->end() && safe->is_string())
                o.safeArea = safe->get<std::string>();
        }
        if (auto account = h.find("account"); account != h.end() && account->is_string())
            o.accountLoggedIn = account->get<std::string>() == "logged-in";
        o.frames = run->replayer_->frameCount();
        ScreenSettings::Current() = ScreenSettings{o.width, o.height, o.safeArea};
    }
    run->stopSignals_ = std::make_unique<StopSignals>();
    DataDirectory::ResetWriteFailures();
    DataDirectory::onWriteFailure = [] {
        if (Engine::TryCurrent()) Toast::Show(kCannotSave);  // before the first scene: shown once it is up
    };
    auto fail = [&](int code) -> std::unique_ptr<AppRun> {
        DataDirectory::onWriteFailure = nullptr;
        DataDirectory::Unlock();
        Log::CloseFile();
        exitCode = code;
        return nullptr;
    };
    if (o.dataDir) DataDirectory::Set(*o.dataDir);
    // A second copy on the same directory must not write over the first one's progress.
    run->directoryInUse_ = !DataDirectory::Lock();
    if (!run->directoryInUse_) DataDirectory::Prepare();
    // A window's run (a player's game) keeps its recording in the data directory even when not asked.
    std::string recordPath;
    std::size_t cap = kRecordSizeCap;
    if (o.record) {  // never with --replay
        recordPath = *o.record;
    } else if (!run->replayer_ && !run->directoryInUse_ && !o.headless && RenderTarget::DisplayAvailable()) {
        // (A second copy keeps nothing, not even this: the first one's recordings stay as they are.)
        recordPath = Recorder::NextKeptPath();
        cap = Recorder::kKeptSizeCap;
    }
    // A run without --seed still replays: it takes one from the clock (autoplay prints it, a
    // recording keeps it), so the shared source never seeds itself at a moment no recording saw.
    if ((o.autoplay || !recordPath.empty()) && !o.seed)
        o.seed = uint32_t(std::chrono::system_clock::now().time_since_epoch().count() % 1000000);
    {
        // From here on every input and outside answer goes into the recording.
        const std::string& path = recordPath;
        if (!path.empty()) {
            run->recorder_ = Recorder::Start(path, Recorder::Header(o, args), cap, error);
            if (!run->recorder_) {
                std::fprintf(stderr, "tankrank: %s\n", error.c_str());
                if (o.record) return fail(1);  // asked for: not a run without it
            }
        }
    }
    if (o.accountLoggedIn) AccountPlatform::SetLoggedIn(*o.accountLoggedIn);
    if (o.autoplay) {
        run->bot_ = Autoplay::Create(AutoplaySettings{*o.autoplay, *o.seed});
        if (!run->bot_) {
            std::fprintf(stderr, "tankrank: no autoplay player in this build\n");
            return fail(1);
        }
    }
    if (o.seed) Random::InitState(*o.seed);
    if (!o.headless && !RenderTarget::DisplayAvailable()) {
        Log::Info("no display found: running headless");
        o.headless = true;
    }
    Application::isHeadless = o.headless;
    if (run->directoryInUse_ && o.headless) {
        // Scripts, bots and tests run headless for what they leave behind: going on without saving
        // would report a success whose results vanish, so stop before anything runs.
        std::fprintf(stderr,
                     "tankrank: another copy of the game is using the data directory %s; use another --data-dir\n",
                     DataDirectory::Get().c_str());
        return fail(1);
    }

    run->script_ = std::make_unique<ScriptDriver>();
    if (o.script && !run->script_->LoadFile(*o.script, error)) {
        std::fprintf(stderr, "tankrank: %s\n", error.c_str());
        return fail(4);
    }

    run->engine_ = std::make_unique<Engine>();
    std::string scene = o.scene ? *o.scene : ProjectSettings::Get().firstScene;
    if (!run->engine_->LoadSceneNow(scene)) {
        std::fprintf(stderr, "tankrank: the scene '%s' cannot be loaded (see the log)\n", scene.c_str());
        run->engine_->Shutdown();
        run->engine_.reset();
        return fail(1);
    }
    if (run->directoryInUse_) Toast::Show(kDirectoryInUse);
    else if (DataDirectory::WriteFailed()) Toast::Show(kCannotSave);  // found before there was a screen
    run->frameLimit_ = o.frames ? *o.frames : (o.seconds && o.headless ? std::llround(*o.seconds * 60.0) : -1);
    run->start_ = run->last_ = std::chrono::steady_clock::now();
    return run;
}

bool AppRun::Step() {
    if (finished_) return false;
    const AppOptions& o = options_;
    if (int signal = StopSignals::Received()) {
        Log::Info("stopping on signal {}", signal);
        return false;
    }
    if (frameLimit_ >= 0 && frames_ >= frameLimit_) return false;
    if (o.seconds && !o.headless &&
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count() >= *o.seconds)
        return false;
    if (o.script) {
        auto status = script_->BeforeFrame();
        if (status == ScriptDriver::Status::Failed) {
            Log::Error(script_->failure());
            std::fprintf(stderr, "tankrank: %s\n", script_->failure().c_str());
            code_ = 4;
            return false;
        }
        if (status != ScriptDriver::Status::RunFrame) return false;
    }
    if (bot_ && !bot_->BeforeFrame()) return false;
    double dt = kFrameTime;
    if (replayer_) {
        dt = replayer_->BeginFrame(frames_);
    } else if (!o.headless && !fixedFrames) {
        // Real time, paced to about 60 frames a second. The first frame is drawn at once, as one
        // frame's time: nothing is on the screen yet, so there is nothing to pace it against.
        if (paceFrames && frames_ > 0)
            std::this_thread::sleep_until(last_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                      std::chrono::duration<double>(kFrameTime)));
        auto now = std::chrono::steady_clock::now();
        dt = frames_ > 0 ? std::chrono::duration<double>(now - last_).count() : kFrameTime;
        last_ = now;
    }
    if (recorder_) recorder_->BeginFrame(dt);
    engine_->Frame(dt);
    ++frames_;
    return !engine_->quitRequested();
}

int AppRun::Finish() {
    if (finished_) return code_;
    finished_ = true;
    const AppOptions& o = options_;
    std::string error;
    if (o.screenshot) {
        if (!SaveScreenshot(*o.screenshot, error)) {
            std::fprintf(stderr, "tankrank: screenshot failed: %s\n", error.c_str());
            if (code_ == 0) code_ = 1;
        } else {
            Log::Info("screenshot written to {}", *o.screenshot);
        }
    }
    if (bot_) code_ = bot_->Finish();
    if (AppHooks::quitStarting) AppHooks::quitStarting();
    // The scene as the run ends, before the quit sequence takes it down: --dump's file, and the
    // hash by which a replay knows that it ended where the recorded run did.
    uint64_t sceneHash = 0;
    if (o.dump || recorder_ || replayer_) {
        // The interface's placement as the last frame left it: a window lays it out again to draw
        // it (and the autoplay player to look at it) after the frame's updates, a headless run
        // does not; laid out here, the dump is the same either way.
        if (CanvasSystem* canvases = CanvasSystem::Current()) canvases->Layout();
        std::string text = SceneDumper::Dump(*engine_).dump(2, ' ', false, Json::error_handler_t::replace);
        text += '\n';
        sceneHash = Recorder::Hash(text);
        if (o.dump && !FileIO::WriteAtomic(*o.dump, text, &error)) {
            std::fprintf(stderr, "tankrank: cannot write the dump: %s\n", error.c_str());
            if (code_ == 0) code_ = 1;
        }
    }
    engine_->Shutdown();
    Log::Info("ran {} frames ({:.2f} s of game time)", frames_, Time::timeAsDouble);
    if (recorder_) recorder_->End(uint64_t(frames_), sceneHash);  // after the quit sequence's clock readings
    if (replayer_ && !replayer_->CheckEnd(sceneHash) && code_ == 0) code_ = 1;
    recorder_.reset();
    engine_.reset();
    DataDirectory::onWriteFailure = nullptr;
    DataDirectory::Unlock();
    if (code_ == 0 && DataDirectory::WriteFailed()) {
        Log::Error("ending with a failure: the player's data could not be saved");
        code_ = 1;
    }
    Log::CloseFile();
    replayer_.reset();  // its scratch folder goes with it
    return code_;
}

}  // namespace engine
