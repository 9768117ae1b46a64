#pragma once
// One run of the tankrank executable, driven one frame at a time: Start sets it up (command line,
// data directory, first scene), each Step is one frame (the run's stop checks, the script's and
// the autoplay player's turn, the time step, then the engine's frame: input events, fixed steps,
// Update, routines, LateUpdate, render, destruction, scene change), and Finish is the quit
// sequence. Natively App::Run steps it in a loop; the browser build calls Step from its frame
// callback, since a loop that never returns would freeze the page.
#include "platform/app/AppOptions.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AutoplayPlayer;
class Engine;
class Recorder;
class Replayer;
class ScriptDriver;
class StopSignals;

class AppRun {
public:
    /// Sets a run up to its first scene. nullptr with `exitCode` set when the run ends before any
    /// frame: --help, --version, --validate, a usage error, or a failure to start.
    [[nodiscard]] static std::unique_ptr<AppRun> Start(const std::vector<std::string>& args, int& exitCode);
    ~AppRun();
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    /// One frame. False when the run has ended (frame or time limit, end of the script or of the
    /// autoplay, a quit, a stop signal, a failed script step): then call Finish.
    [[nodiscard]] bool Step();
    /// The quit sequence (screenshot, quit handlers, the profile saved); the process exit code.
    [[nodiscard]] int Finish();

    /// In a window, Step sleeps until about 1/60 s after the previous frame before it measures the
    /// frame's time (the first frame is not held back: it counts as 1/60 s). The browser paces its
    /// frame callback itself and switches this off.
    bool paceFrames = true;
    /// Frames of exactly 1/60 s in a window too, as headless: the browser's autoplay, which must
    /// replay the same game as natively.
    bool fixedFrames = false;
    /// Frames run so far.
    [[nodiscard]] int64_t frames() const { return frames_; }

private:
    AppRun();

    AppOptions& options_;
    std::unique_ptr<StopSignals> stopSignals_;
    std::unique_ptr<ScriptDriver> script_;
    std::unique_ptr<AutoplayPlayer> bot_;
    std::unique_ptr<Replayer> replayer_;  ///< --replay: the recording played back
    std::unique_ptr<Recorder> recorder_;  ///< --record, or a window's run kept in the data directory
    std::unique_ptr<Engine> engine_;
    int code_ = 0;
    int64_t frames_ = 0;
    int64_t frameLimit_ = -1;  ///< < 0: none
    std::chrono::steady_clock::time_point start_, last_;
    bool finished_ = false;
    bool directoryInUse_ = false;  ///< another running copy holds the data directory: nothing is kept
};

}  // namespace engine
