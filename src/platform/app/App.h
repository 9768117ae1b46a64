#pragma once
// The tankrank executable's driver: command line, data directory, first scene, the frame loop
// (a window in real time, or headless frames of exactly 1/60 s), script, screenshot and the
// quit sequence. Returns the process exit code.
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
    static int Run(const std::vector<std::string>& args);
};

}  // namespace engine
