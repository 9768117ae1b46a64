#include "platform/app/App.h"

#include "platform/app/AppRun.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {
std::unique_ptr<AppRun> g_browserRun;

/// The browser's frame callback: one step of the run, and the quit sequence once it has ended.
void BrowserFrame() {
    if (g_browserRun->Step()) return;
    const int code = g_browserRun->Finish();
    g_browserRun.reset();
    emscripten_cancel_main_loop();
    emscripten_force_exit(code);
}
}  // namespace
#endif

int App::Run(const std::vector<std::string>& args) {
    int code = 0;
    std::unique_ptr<AppRun> run = AppRun::Start(args, code);
    if (!run) return code;
#ifdef __EMSCRIPTEN__
    // The page must get control back between frames: the browser calls BrowserFrame once per
    // display frame (and paces it), and the run ends there.
    run->paceFrames = false;
    g_browserRun = std::move(run);
    emscripten_set_main_loop(BrowserFrame, 0, false);
    return 0;
#else
    while (run->Step()) {
    }
    return run->Finish();
#endif
}

}  // namespace engine
