/*
 * Turns SDL events and injected inputs into one queue and applies that queue once per frame.
 * HandleSdlEvent and the Inject functions convert and append; the queries see nothing of it until
 * BeginFrame takes the queue, shows it to frameTap and applies the events in order. The state
 * behind the queries sits in one State object reached through S(), while mousePosition and
 * mouseScrollDelta are static members of Input. Finger ids are the exception to the frame rule:
 * they are given out and freed as soon as the SDL event is handled. There is no locking here, so
 * all calls belong on one thread.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/ScreenSettings.h"

#include <algorithm>
#include <map>
#include <set>

namespace engine {
namespace {

using Kind = InputEvent::Kind;

InputEvent Pointer(Kind kind, Vector2 p, int id) {
    InputEvent e;
    e.kind = kind;
    e.position = p;
    e.id = id;
    return e;
}

// The queue, held, keys, pointersHeld and the finger map live on from frame to frame; down, up,
// keysDown, keysUp and the event lists are rebuilt by each BeginFrame.
struct State {
    // Inputs gathered since the last BeginFrame; their order here is the order they are applied
    // in.
    std::vector<InputEvent> queue;
    std::vector<InputEvent> frameEvents;   ///< the queue taken by the current frame
    std::vector<InputEvent> windowEvents;  ///< this frame's resizes and focus changes
    // Indexed by button 0 to 2. A press and release within one frame leave held false with both
    // down and up true, so a quick click is not lost.
    bool held[3] = {false, false, false};
    bool down[3] = {false, false, false};
    bool up[3] = {false, false, false};
    std::set<SDL_Keycode> keys, keysDown, keysUp;
    // Ids between their Down and their Up. BeginFrame checks it to drop a second press or a
    // release without a press.
    std::set<int> pointersHeld;
    std::set<int>::node_type spareHeld;                  ///< a released pointer's node, kept for the next press
    std::map<SDL_FingerID, int> fingers;                 ///< SDL finger → pointer id
    std::map<SDL_FingerID, int>::node_type spareFinger;  ///< a lifted finger's node, kept for the next touch
    std::vector<PointerEvent> pointerEvents;
    std::vector<TextInputEvent> textEvents;
};

// Built on first use, so it does not depend on the order in which static objects are initialised.
// Reset assigns into this same object, so references to it stay valid.
State& S() {
    static State s;
    return s;
}

// Keys that BeginFrame also reports in textEvents. They produce no committed text an input field
// could rely on, whereas ordinary characters arrive as Text events.
bool IsEditingKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_BACKSPACE:
        case SDLK_DELETE:
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_LEFT:
        case SDLK_RIGHT:
        case SDLK_UP:
        case SDLK_DOWN:
        case SDLK_HOME:
        case SDLK_END:
        case SDLK_TAB:
        case SDLK_ESCAPE: return true;
        default: return false;
    }
}

/// Window coordinates (top-left, in window units) to screen pixels (bottom-left, y up).
Vector2 FromWindow(float x, float y) {
    RenderTarget* t = RenderTarget::OpenWindow();
    // With no window there is nothing to scale or flip by, and the point passes through unchanged.
    if (!t || !t->window()) return {x, y};
    int ww = 1, wh = 1;
    SDL_GetWindowSize(t->window(), &ww, &wh);
    // Scales by pixels per window unit, then flips y. An 800x600 window with 1600x1200 pixels has
    // a factor of 2, so (100, 50) becomes (200, 1200 - 100) = (200, 1100). The max keeps a zero
    // window size from dividing by zero.
    float kx = float(t->width()) / float(std::max(ww, 1)), ky = float(t->height()) / float(std::max(wh, 1));
    return {x * kx, float(t->height()) - y * ky};
}

// SDL gives touches as fractions of the window with y down, so they need only the pixel size:
// (0.25, 0.25) on 1600x1200 becomes (400, 900).
Vector2 FromTouch(float nx, float ny) {
    RenderTarget* t = RenderTarget::OpenWindow();
    if (!t) return {nx, ny};
    return {nx * t->width(), (1 - ny) * t->height()};
}

// Guards the three-element arrays. The getters test it first, so an unknown button reads as false
// without touching them.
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
// One name table for the held, down and up queries: the caller passes the matching mouse and key
// functions. Either source is enough, so "Fire1" counts as down when left Ctrl goes down even
// while the mouse button is already held. Names must match exactly, including case.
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
    // The area is set first so that it is known by the time text input starts.
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
}

void Input::StopTextInput() {
    if (RenderTarget::OpenWindow()) SDL_StopTextInput();
}
#endif

void Input::InjectPointerDown(Vector2 p, int id) { S().queue.push_back(Pointer(Kind::PointerDown, p, id)); }
void Input::InjectPointerMove(Vector2 p, int id) { S().queue.push_back(Pointer(Kind::PointerMove, p, id)); }
void Input::InjectPointerUp(Vector2 p, int id) { S().queue.push_back(Pointer(Kind::PointerUp, p, id)); }
void Input::InjectMouseButton(int button, bool down) {
    if (button == 0) {  // the left button is the pointer
        // The press lands where the last applied frame left the pointer; a move still waiting in
        // the queue is not counted.
        Vector2 p{mousePosition.x, mousePosition.y};
        if (down) InjectPointerDown(p, 0);
        else InjectPointerUp(p, 0);
        return;
    }
    // Any button number is queued; BeginFrame drops those outside 0 to 2.
    InputEvent e;
    e.kind = Kind::MouseButton;
    e.id = button;
    e.down = down;
    S().queue.push_back(std::move(e));
}
// Leaves repeat false. A second down without an up still makes no new GetKeyDown, because
// BeginFrame finds the key in its held set.
void Input::InjectKey(SDL_Keycode key, bool down) {
    InputEvent e;
    e.kind = Kind::Key;
    e.key = key;
    e.down = down;
    S().queue.push_back(std::move(e));
}
void Input::InjectText(std::string utf8) {
    InputEvent e;
    e.kind = Kind::Text;
    e.text = std::move(utf8);
    S().queue.push_back(std::move(e));
}
// The cursor travels in the event's id; BeginFrame moves it to TextInputEvent::cursor.
void Input::InjectComposition(std::string utf8, int cursor) {
    InputEvent e;
    e.kind = Kind::Composition;
    e.text = std::move(utf8);
    e.id = cursor;
    S().queue.push_back(std::move(e));
}
void Input::InjectWheel(Vector2 notches) {
    InputEvent e;
    e.kind = Kind::Wheel;
    e.position = notches;
    S().queue.push_back(std::move(e));
}
void Input::Inject(InputEvent e) { S().queue.push_back(std::move(e)); }

// Converts to screen pixels and pointer ids here, before queuing, so that applying or replaying an
// event later needs no window.
void Input::HandleSdlEvent(const SDL_Event& e) {
    State& s = S();
    switch (e.type) {
        case SDL_QUIT: {
            InputEvent q;
            q.kind = Kind::Quit;
            s.queue.push_back(std::move(q));
            break;
        }
        case SDL_WINDOWEVENT: {
            InputEvent w;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The drawable size, which the renderer and the layout use (window units differ on
                // a high-density screen).
                RenderTarget* t = RenderTarget::OpenWindow();
                if (!t) break;
                w.kind = Kind::Resize;
                w.position = {float(t->width()), float(t->height())};
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                w.kind = Kind::FocusLost;
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                w.kind = Kind::FocusGained;
            } else {
                // Leaves the switch before the push below. Otherwise w, still of the default kind
                // PointerMove, would be applied as a pointer move.
                break;
            }
            s.queue.push_back(std::move(w));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the finger arrives as a touch
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // SDL counts left 1, middle 2, right 3, while Input uses 0, 2, 1. Only the left button
            // carries a position and becomes a pointer event; side buttons are ignored.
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
            // The precise values keep fractions of a notch, as smooth-scrolling devices send them.
            InjectWheel({e.wheel.preciseX, e.wheel.preciseY});
            break;
        case SDL_FINGERDOWN: {
            // The lowest pointer id no finger holds (a handful of fingers at most).
            int id = 0;
            // With fingers on ids 0 and 1, lifting the first frees 0; the next touch gets 0 again
            // while the other finger keeps 1.
            while (std::any_of(s.fingers.begin(), s.fingers.end(), [id](const auto& f) { return f.second == id; }))
                ++id;
            if (auto it = s.fingers.find(e.tfinger.fingerId); it != s.fingers.end()) {
                it->second = id;
            } else if (s.spareFinger.empty()) {
                s.fingers.emplace(e.tfinger.fingerId, id);
            } else {  // the node of the last lifted finger: a touch allocates nothing
                // A map's key can be changed only while its node is outside the map. The insert
                // succeeds because the lookup above found no such finger, and it leaves
                // spareFinger empty.
                s.spareFinger.key() = e.tfinger.fingerId;
                s.spareFinger.mapped() = id;
                s.fingers.insert(std::move(s.spareFinger));
            }
            InjectPointerDown(FromTouch(e.tfinger.x, e.tfinger.y), id);
            break;
        }
        case SDL_FINGERMOTION:
            // A finger without a recorded touch-down has no pointer id, so its motion is dropped;
            // the same holds for its lift below.
            if (auto it = s.fingers.find(e.tfinger.fingerId); it != s.fingers.end())
                InjectPointerMove(FromTouch(e.tfinger.x, e.tfinger.y), it->second);
            break;
        case SDL_FINGERUP:
            if (auto it = s.fingers.find(e.tfinger.fingerId); it != s.fingers.end()) {
                // The id is read before the extract, which makes the iterator unusable. Taking the
                // node out also frees the id for the next touch.
                InjectPointerUp(FromTouch(e.tfinger.x, e.tfinger.y), it->second);
                s.spareFinger = s.fingers.extract(it);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            InputEvent k;
            k.kind = Kind::Key;
            k.key = e.key.keysym.sym;
            k.down = e.type == SDL_KEYDOWN;
            k.repeat = e.key.repeat != 0;
            s.queue.push_back(std::move(k));
            break;
        }
        case SDL_TEXTINPUT: InjectText(e.text.text); break;
        case SDL_TEXTEDITING: InjectComposition(e.edit.text, e.edit.start); break;
        default: break;
    }
}

// Clears the one-frame results, takes the queue, then applies it event by event, so later events
// see the state left by earlier ones. The lists returned by pointerEvents(), textEvents() and
// windowEvents() are refilled here, so their contents last one frame.
void Input::BeginFrame() {
    State& s = S();
    for (int i = 0; i < 3; ++i) s.down[i] = s.up[i] = false;
    s.keysDown.clear();
    s.keysUp.clear();
    s.pointerEvents.clear();
    s.textEvents.clear();
    mouseScrollDelta = {};
    s.windowEvents.clear();
    // Must be empty before the swap, or last frame's events would go back into the queue and be
    // applied again.
    s.frameEvents.clear();
    s.frameEvents.swap(s.queue);  // keeps both vectors' storage: no allocation in a steady frame
    // Runs even for a frame without inputs. Anything it injects goes to the emptied queue and
    // waits for the next frame.
    if (frameTap) frameTap(s.frameEvents);
    for (const InputEvent& ev : s.frameEvents) {
        switch (ev.kind) {
            case Kind::PointerDown:
                if (s.pointersHeld.count(ev.id)) break;  // already down: once only
                // The node of the last released pointer is used again: pressing allocates nothing.
                if (s.spareHeld.empty()) {
                    s.pointersHeld.insert(ev.id);
                } else {
                    s.spareHeld.value() = ev.id;
                    s.pointersHeld.insert(std::move(s.spareHeld));
                }
                // Only pointer 0 drives mousePosition and the left button; further fingers show up
                // in pointerEvents() and IsPointerDown() alone.
                if (ev.id == 0) {
                    mousePosition = {ev.position.x, ev.position.y, 0};
                    s.held[0] = s.down[0] = true;
                }
                s.pointerEvents.push_back({PointerEvent::Type::Down, ev.position, ev.id, true});
                break;
            case Kind::PointerMove:
                if (ev.id == 0) mousePosition = {ev.position.x, ev.position.y, 0};
                // The pressed flag reflects this point in the queue: a move ahead of the press in
                // the same frame is a hover, one after it is a drag.
                s.pointerEvents.push_back(
                    {PointerEvent::Type::Move, ev.position, ev.id, s.pointersHeld.count(ev.id) > 0});
                break;
            case Kind::PointerUp:
                // Extracting both ends the hold and keeps the node for the next press.
                if (auto held = s.pointersHeld.find(ev.id); held != s.pointersHeld.end())
                    s.spareHeld = s.pointersHeld.extract(held);
                else break;  // not down: nothing to release
                if (ev.id == 0) {
                    mousePosition = {ev.position.x, ev.position.y, 0};
                    s.held[0] = false;
                    s.up[0] = true;
                }
                s.pointerEvents.push_back({PointerEvent::Type::Up, ev.position, ev.id, false});
                break;
            case Kind::MouseButton:
                if (!ButtonIndex(ev.id)) break;
                // Only a change counts: pressing a held button or releasing a free one does
                // nothing.
                if (ev.down && !s.held[ev.id]) s.held[ev.id] = s.down[ev.id] = true;
                if (!ev.down && s.held[ev.id]) {
                    s.held[ev.id] = false;
                    s.up[ev.id] = true;
                }
                break;
            case Kind::Key:
                if (ev.down) {
                    // A key goes down once: auto-repeats and keys already held do not count.
                    if (!ev.repeat && s.keys.insert(ev.key).second) s.keysDown.insert(ev.key);
                    // Repeats do count here, so holding backspace keeps deleting.
                    if (IsEditingKey(ev.key)) s.textEvents.push_back({TextInputEvent::Type::Key, {}, 0, ev.key});
                } else if (s.keys.erase(ev.key)) {
                    s.keysUp.insert(ev.key);
                }
                break;
            case Kind::Text: s.textEvents.push_back({TextInputEvent::Type::Text, ev.text, 0, SDLK_UNKNOWN}); break;
            case Kind::Composition:
                s.textEvents.push_back({TextInputEvent::Type::Composition, ev.text, ev.id, SDLK_UNKNOWN});
                break;
            // Adds up, so two events of one notch in a frame give 2.
            case Kind::Wheel: mouseScrollDelta += ev.position; break;
            case Kind::Resize:
                // The screen the layout and the cameras read; a window's renderer reads its own size.
                if (ev.position.x >= 1 && ev.position.y >= 1 && ev.position.x <= 16384 && ev.position.y <= 16384) {
                    ScreenSettings::Current().width = int(ev.position.x);
                    ScreenSettings::Current().height = int(ev.position.y);
                }
                s.windowEvents.push_back(ev);
                break;
            case Kind::FocusLost:
            // Only passed on; held keys and buttons are not changed here.
            case Kind::FocusGained: s.windowEvents.push_back(ev); break;
            case Kind::Quit:
                // Without a current engine, as a test may run, the request is ignored.
                if (Engine* en = Engine::TryCurrent()) en->RequestQuit();
                break;
        }
    }
}

const std::vector<InputEvent>& Input::windowEvents() { return S().windowEvents; }

void Input::Reset() {
    // Finger ids go too: a finger still touching is unknown afterwards, and its motion and lift
    // are ignored until it touches again.
    S() = State{};  // the frame tap belongs to the app's run and stays
    mousePosition = {};
    mouseScrollDelta = {};
}

}  // namespace engine
