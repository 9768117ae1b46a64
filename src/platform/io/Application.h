#pragma once
// The running app: quitting, and facts about how it runs.
#include "platform/core/Event.h"

#include <string>

namespace engine {

class Application {
public:
    /// Ends the app after the current frame: OnApplicationQuit, the quitting handlers, then
    /// every object is destroyed.
    static void Quit();
    /// Handlers run once when the app quits.
    static Event<>& quitting();
    /// True when running without a window.
    static inline bool isHeadless = true;
    /// The persistent data directory (with a trailing '/').
    [[nodiscard]] static std::string persistentDataPath();
};

}  // namespace engine
