#include "platform/app/App.h"

#include "platform/app/AppRun.h"

#ifdef __EMSCRIPTEN__
#include "platform/app/WebPage.h"
#include "platform/render/Renderer.h"

#include <emscripten.h>

#include <chrono>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {
std::unique_ptr<AppRun> g_browserRun;
bool g_firstFrameDrawn = false;

/// The browser's frame callback: one step of the run, and the quit sequence once it has ended.
/// A run in frames of fixed length (the autoplay) takes as many as fit in about 12 ms, so that a
/// long autoplay does not crawl at one frame per display frame; only the first one is drawn.
void BrowserFrame() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(12);
    bool more = g_browserRun->Step();
    // The display shows the first of them; the others only advance the game.
    Renderer::drawWindowFrames = false;
    while (more && g_browserRun->fixedFrames && std::chrono::steady_clock::now() < until) more = g_browserRun->Step();
    Renderer::drawWindowFrames = true;
    if (!g_firstFrameDrawn) {
        g_firstFrameDrawn = true;
        WebPage::FirstFrameDrawn();
    }
    if (more) return;
    const int code = g_browserRun->Finish();
    g_browserRun.reset();
    emscripten_cancel_main_loop();
    WebPage::Stopped(code);
    emscripten_force_exit(code);
}
}  // namespace
#endif

int App::Run(const std::vector<std::string>& args) {
    int code = 0;
    std::unique_ptr<AppRun> run = AppRun::Start(args, code);
#ifdef __EMSCRIPTEN__
    if (!run) {
        WebPage::Stopped(code);
        return code;
    }
    // The page must get control back between frames: the browser calls BrowserFrame once per
    // display frame (and paces it), and the run ends there. The autoplay replays as it does
    // natively: frames of exactly 1/60 s, whatever the display's pace.
    run->paceFrames = false;
    run->fixedFrames = AppOptions::Current().autoplay.has_value();
    g_browserRun = std::move(run);
    emscripten_set_main_loop(BrowserFrame, 0, false);
    return 0;
#else
    if (!run) return code;
    while (run->Step()) {}
    return run->Finish();
#endif
}

}  // namespace engine
