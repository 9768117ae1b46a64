#pragma once
// The screen the app asked for on its command line, handed down to rendering, input and the
// user interface: the window's size and the safe area. The app fills it before the first
// engine starts; tests set it directly (defaults: a 540x960 portrait phone, no safe area).
#include <optional>
#include <string>

namespace engine {

struct ScreenSettings {
    int width = 540;                      ///< window pixels
    int height = 960;                     ///< window pixels
    std::optional<std::string> safeArea;  ///< "x,y,w,h" in window pixels from the top-left

    /// The settings of the running app.
    static ScreenSettings& Current();
};

}  // namespace engine
