#include "platform/input/Input.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderTarget.h"

#include <algorithm>
#include <map>
#include <set>
#include <variant>

namespace engine {
namespace {

struct PDown { Vector2 p; int id; };
struct PMove { Vector2 p; int id; };
struct PUp { Vector2 p; int id; };
struct MButton { int button; bool down; };
struct KeyEv { SDL_Keycode key; bool down; bool repeat; };
struct TextEv { std::string text; };
struct CompEv { std::string text; int cursor; };
struct WheelEv { Vector2 notches; };
using Raw = std::variant<PDown, PMove, PUp, MButton, KeyEv, TextEv, CompEv, WheelEv>;

struct State {
    std::vector<Raw> queue;
    bool held[3] = {false, false, false};
    bool down[3] = {false, false, false};
    bool up[3] = {false, false, false};
    std::set<SDL_Keycode> keys, keysDown, keysUp;
    std::set<int> pointersHeld;
    std::map<SDL_FingerID, int> fingers;  ///< SDL finger → pointer id
    std::vector<PointerEvent> pointerEvents;
    std::vector<TextInputEvent> textEvents;
};

State& S() {
    static State s;
    return s;
}

bool IsEditingKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_BACKSPACE: case SDLK_DELETE: case SDLK_RETURN: case SDLK_KP_ENTER: case SDLK_LEFT:
        case SDLK_RIGHT: case SDLK_UP: case SDLK_DOWN: case SDLK_HOME: case SDLK_END: case SDLK_TAB:
        case SDLK_ESCAPE: return true;
        default: return false;
    }
}

/// Window coordinates (top-left, in window units) to screen pixels (bottom-left, y up).
Vector2 FromWindow(float x, float y) {
    RenderTarget* t = RenderTarget::OpenWindow();
    if (!t || !t->window()) return {x, y};
    int ww = 1, wh = 1;
    SDL_GetWindowSize(t->window(), &ww, &wh);
    float kx = float(t->width()) / float(std::max(ww, 1)), ky = float(t->height()) / float(std::max(wh, 1));
    return {x * kx, float(t->height()) - y * ky};
}

Vector2 FromTouch(float nx, float ny) {
    RenderTarget* t = RenderTarget::OpenWindow();
    if (!t) return {nx, ny};
    return {nx * t->width(), (1 - ny) * t->height()};
}

bool ButtonIndex(int b) { return b >= 0 && b < 3; }

}  // namespace

bool Input::GetMouseButton(int b) { return ButtonIndex(b) && S().held[b]; }
bool Input::GetMouseButtonDown(int b) { return ButtonIndex(b) && S().down[b]; }
bool Input::GetMouseButtonUp(int b) { return ButtonIndex(b) && S().up[b]; }

bool Input::GetKey(SDL_Keycode k) { return S().keys.count(k) > 0; }
bool Input::GetKeyDown(SDL_Keycode k) { return S().keysDown.count(k) > 0; }
bool Input::GetKeyUp(SDL_Keycode k) { return S().keysUp.count(k) > 0; }
bool Input::anyKey() { return !S().keys.empty() || S().held[0] || S().held[1] || S().held[2]; }

namespace {
template <class MouseQ, class KeyQ>
bool Named(std::string_view name, MouseQ mouse, KeyQ key) {
    if (name == "Fire1") return mouse(0) || key(SDLK_LCTRL);
    if (name == "Fire2") return mouse(1) || key(SDLK_LALT);
    if (name == "Fire3") return mouse(2) || key(SDLK_LSHIFT);
    if (name == "Jump") return key(SDLK_SPACE);
    if (name == "Submit") return key(SDLK_RETURN) || key(SDLK_KP_ENTER);
    if (name == "Cancel") return key(SDLK_ESCAPE);
    return false;
}
}  // namespace

bool Input::GetButton(std::string_view n) { return Named(n, GetMouseButton, GetKey); }
bool Input::GetButtonDown(std::string_view n) { return Named(n, GetMouseButtonDown, GetKeyDown); }
bool Input::GetButtonUp(std::string_view n) { return Named(n, GetMouseButtonUp, GetKeyUp); }

const std::vector<PointerEvent>& Input::pointerEvents() { return S().pointerEvents; }
const std::vector<TextInputEvent>& Input::textEvents() { return S().textEvents; }
bool Input::IsPointerDown(int id) { return S().pointersHeld.count(id) > 0; }

#ifdef __EMSCRIPTEN__
// SDL opens no on-screen keyboard in the browser: the page focuses a hidden text box over the
// field, and forwards what is typed there (web/index.html).
extern "C" void tankrank_page_text_start(int x, int y, int w, int h);  // web/library.js
extern "C" void tankrank_page_text_stop();

void Input::StartTextInput(const SDL_Rect& area) {
    if (RenderTarget::OpenWindow()) tankrank_page_text_start(area.x, area.y, area.w, area.h);
}

void Input::StopTextInput() {
    if (RenderTarget::OpenWindow()) tankrank_page_text_stop();
}
#else
void Input::StartTextInput(const SDL_Rect& area) {
    if (!RenderTarget::OpenWindow()) return;
    SDL_Rect r = area;
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
}

void Input::StopTextInput() {
    if (RenderTarget::OpenWindow()) SDL_StopTextInput();
}
#endif

void Input::InjectPointerDown(Vector2 p, int id) { S().queue.emplace_back(PDown{p, id}); }
void Input::InjectPointerMove(Vector2 p, int id) { S().queue.emplace_back(PMove{p, id}); }
void Input::InjectPointerUp(Vector2 p, int id) { S().queue.emplace_back(PUp{p, id}); }
void Input::InjectMouseButton(int button, bool down) {
    if (button == 0) {  // the left button is the pointer
        Vector2 p{mousePosition.x, mousePosition.y};
        if (down) InjectPointerDown(p, 0);
        else InjectPointerUp(p, 0);
        return;
    }
    S().queue.emplace_back(MButton{button, down});
}
void Input::InjectKey(SDL_Keycode key, bool down) { S().queue.emplace_back(KeyEv{key, down, false}); }
void Input::InjectText(std::string utf8) { S().queue.emplace_back(TextEv{std::move(utf8)}); }
void Input::InjectComposition(std::string utf8, int cursor) { S().queue.emplace_back(CompEv{std::move(utf8), cursor}); }
void Input::InjectWheel(Vector2 notches) { S().queue.emplace_back(WheelEv{notches}); }

void Input::HandleSdlEvent(const SDL_Event& e) {
    State& s = S();
    switch (e.type) {
        case SDL_QUIT:
            if (Engine* en = Engine::TryCurrent()) en->RequestQuit();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the finger arrives as a touch
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (e.button.button == SDL_BUTTON_LEFT) {
                Vector2 p = FromWindow(float(e.button.x), float(e.button.y));
                if (down) InjectPointerDown(p, 0);
                else InjectPointerUp(p, 0);
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                InjectMouseButton(1, down);
            } else if (e.button.button == SDL_BUTTON_MIDDLE) {
                InjectMouseButton(2, down);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            InjectPointerMove(FromWindow(float(e.motion.x), float(e.motion.y)), 0);
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            InjectWheel({e.wheel.preciseX, e.wheel.preciseY});
            break;
        case SDL_FINGERDOWN: {
            int id = 0;
            std::set<int> used;
            for (auto& [f, pid] : s.fingers) used.insert(pid);
            while (used.count(id)) ++id;
            s.fingers[e.tfinger.fingerId] = id;
            InjectPointerDown(FromTouch(e.tfinger.x, e.tfinger.y), id);
            break;
        }
        case SDL_FINGERMOTION:
            if (auto it = s.fingers.find(e.tfinger.fingerId); it != s.fingers.end())
                InjectPointerMove(FromTouch(e.tfinger.x, e.tfinger.y), it->second);
            break;
        case SDL_FINGERUP:
            if (auto it = s.fingers.find(e.tfinger.fingerId); it != s.fingers.end()) {
                InjectPointerUp(FromTouch(e.tfinger.x, e.tfinger.y), it->second);
                s.fingers.erase(it);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            s.queue.emplace_back(KeyEv{e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0});
            break;
        case SDL_TEXTINPUT: InjectText(e.text.text); break;
        case SDL_TEXTEDITING: InjectComposition(e.edit.text, e.edit.start); break;
        default: break;
    }
}

void Input::BeginFrame() {
    State& s = S();
    for (int i = 0; i < 3; ++i) s.down[i] = s.up[i] = false;
    s.keysDown.clear();
    s.keysUp.clear();
    s.pointerEvents.clear();
    s.textEvents.clear();
    mouseScrollDelta = {};
    std::vector<Raw> queue;
    queue.swap(s.queue);
    for (auto& raw : queue) {
        std::visit(
            [&](auto& ev) {
                using T = std::decay_t<decltype(ev)>;
                if constexpr (std::is_same_v<T, PDown>) {
                    if (!s.pointersHeld.insert(ev.id).second) return;  // already down: once only
                    if (ev.id == 0) {
                        mousePosition = {ev.p.x, ev.p.y, 0};
                        s.held[0] = s.down[0] = true;
                    }
                    s.pointerEvents.push_back({PointerEvent::Type::Down, ev.p, ev.id, true});
                } else if constexpr (std::is_same_v<T, PMove>) {
                    if (ev.id == 0) mousePosition = {ev.p.x, ev.p.y, 0};
                    s.pointerEvents.push_back({PointerEvent::Type::Move, ev.p, ev.id, s.pointersHeld.count(ev.id) > 0});
                } else if constexpr (std::is_same_v<T, PUp>) {
                    if (!s.pointersHeld.erase(ev.id)) return;  // not down: nothing to release
                    if (ev.id == 0) {
                        mousePosition = {ev.p.x, ev.p.y, 0};
                        s.held[0] = false;
                        s.up[0] = true;
                    }
                    s.pointerEvents.push_back({PointerEvent::Type::Up, ev.p, ev.id, false});
                } else if constexpr (std::is_same_v<T, MButton>) {
                    if (!ButtonIndex(ev.button)) return;
                    if (ev.down && !s.held[ev.button]) s.held[ev.button] = s.down[ev.button] = true;
                    if (!ev.down && s.held[ev.button]) {
                        s.held[ev.button] = false;
                        s.up[ev.button] = true;
                    }
                } else if constexpr (std::is_same_v<T, KeyEv>) {
                    if (ev.down) {
                        if (!ev.repeat && s.keys.insert(ev.key).second) s.keysDown.insert(ev.key);
                        if (IsEditingKey(ev.key)) s.textEvents.push_back({TextInputEvent::Type::Key, {}, 0, ev.key});
                    } else if (s.keys.erase(ev.key)) {
                        s.keysUp.insert(ev.key);
                    }
                } else if constexpr (std::is_same_v<T, TextEv>) {
                    s.textEvents.push_back({TextInputEvent::Type::Text, ev.text, 0, SDLK_UNKNOWN});
                } else if constexpr (std::is_same_v<T, CompEv>) {
                    s.textEvents.push_back({TextInputEvent::Type::Composition, ev.text, ev.cursor, SDLK_UNKNOWN});
                } else if constexpr (std::is_same_v<T, WheelEv>) {
                    mouseScrollDelta += ev.notches;
                }
            },
            raw);
    }
}

void Input::Reset() {
    S() = State{};
    mousePosition = {};
    mouseScrollDelta = {};
}

}  // namespace engine
