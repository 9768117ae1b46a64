#pragma once
// What the command line asked for. Subsystems read it (window size, safe area, headless).
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct AppOptions {
    std::optional<std::string> dataDir;
    bool headless = false;
    std::optional<std::string> scene;
    int width = 540;
    int height = 960;
    std::optional<uint32_t> seed;
    std::optional<double> seconds;
    std::optional<int64_t> frames;
    std::optional<std::string> script;
    std::optional<std::string> screenshot;
    std::optional<std::string> logFile;
    std::optional<std::string> safeArea;        ///< "x,y,w,h" in window pixels
    std::optional<int> autoplay;                ///< stages for the autoplay player to play
    std::optional<bool> accountLoggedIn;        ///< --account logged-in | logged-out; unset: the stored session decides
    std::optional<std::string> record;          ///< --record FILE
    std::optional<std::string> replay;          ///< --replay FILE
    std::optional<std::string> dump;            ///< --dump FILE: the scene at quit
    std::optional<std::string> printRecording;  ///< --print-recording FILE
    bool validate = false;
    bool help = false;
    bool version = false;

    /// The options of the running app (defaults in tests).
    static AppOptions& Current();
};

}  // namespace engine
