#pragma once
// The page around the game in the browser build (web/index.html): what the game tells the page
// (its first frame, its end). The page's own calls into the game (typed text, editing keys, the
// safe area after a rotation) are defined in WebPage.cpp. Natively every call does nothing.

namespace engine {

class WebPage {
public:
    /// The first frame is on the screen: the page takes its loading bar away.
    static void FirstFrameDrawn();
    /// The game has ended with `code` (a non-zero code is shown on the page).
    static void Stopped(int code);
};

}  // namespace engine
