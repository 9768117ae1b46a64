#pragma once
// The tankrank executable's driver: command line, data directory, first scene, the frame loop
// (a window in real time, or headless frames of exactly 1/60 s), script, screenshot and the
// quit sequence. Returns the process exit code. The run itself is AppRun, one frame per Step:
// natively Run steps it in a loop; in the browser the page's frame callback steps it.
#include "platform/app/AppOptions.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Hooks into the driver's run.
struct AppHooks {
    /// Called when the frame loop has ended, just before the quit sequence (tests hold it there).
    static inline std::function<void()> quitStarting;
};

class App {
public:
    /// Natively: the whole run, then its exit code. In the browser: sets the run up, hands its
    /// frames to the page's frame callback and returns at once (the run ends the process).
    static int Run(const std::vector<std::string>& args);
};

}  // namespace engine
