#include "platform/app/WebPage.h"

#ifdef __EMSCRIPTEN__
#include "platform/input/Input.h"
#include "platform/render/ScreenSettings.h"

#include <emscripten/emscripten.h>
#include <fmt/format.h>

#include <SDL.h>
#include <malloc.h>

#include <string>

// web/library.js
extern "C" void tankrank_page_first_frame();
extern "C" void tankrank_page_stopped(int code);

// The page calls these (Module.ccall) from its event handlers; what they hand over is queued and
// reaches the game at the start of its next frame, like any other input.
extern "C" {

/// Text committed in the page's text box (UTF-8).
EMSCRIPTEN_KEEPALIVE void tankrank_web_text(const char* utf8) {
    if (utf8 && *utf8) engine::Input::InjectText(utf8);
}

/// The IME's composition in the text box, with the cursor in characters; empty when it ends.
EMSCRIPTEN_KEEPALIVE void tankrank_web_composition(const char* utf8, int cursor) {
    engine::Input::InjectComposition(utf8 ? utf8 : "", cursor);
}

/// An editing key pressed in the text box (an SDL key code: backspace, return, arrows...).
EMSCRIPTEN_KEEPALIVE void tankrank_web_key(int keycode, int down) {
    engine::Input::InjectKey(SDL_Keycode(keycode), down != 0);
}

/// The safe area after a resize or a rotation: x, y, width, height in the game's screen pixels
/// from the top-left corner.
EMSCRIPTEN_KEEPALIVE void tankrank_web_safe_area(int x, int y, int w, int h) {
    engine::ScreenSettings::Current().safeArea = fmt::format("{},{},{},{}", x, y, w, h);
}

/// Bytes of the heap in use (for the page's memory figures: bench/web-bench).
EMSCRIPTEN_KEEPALIVE double tankrank_web_heap_in_use() { return double(mallinfo().uordblks); }

}  // extern "C"

namespace engine {

void WebPage::FirstFrameDrawn() { tankrank_page_first_frame(); }

void WebPage::Stopped(int code) { tankrank_page_stopped(code); }

}  // namespace engine

#else

namespace engine {

void WebPage::FirstFrameDrawn() {}
void WebPage::Stopped(int) {}

}  // namespace engine

#endif
