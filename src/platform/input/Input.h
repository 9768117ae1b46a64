#pragma once
// Input as game code reads it: one pointer stream from the mouse and touch (a press is delivered
// once, never twice), keys, named buttons, the wheel and typed text. State changes at the start of
// each frame; "Down"/"Up" queries are true for the one frame in which it happened.
//
// Screen points are pixels with the origin at the bottom-left, y up. Events come from SDL when a
// window is open, and from Inject* (the script steps `press X Y`, `move DX DY [N]`, `release`,
// and tests) in the same way, so headless and windowed runs behave alike.
//
// The UI's event system reads pointerEvents(), textEvents() and wheelEvents() each frame (its
// BeginFrame runs after the input system's).
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/input/InputEvent.h"
#include "platform/input/PointerEvent.h"
#include "platform/input/TextInputEvent.h"

#include <SDL.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Input {
public:
    /// Where the pointer is (z = 0): the mouse, or the first finger while it touches.
    static inline Vector3 mousePosition;
    /// Wheel notches this frame (y > 0: away from the user).
    static inline Vector2 mouseScrollDelta;

    /// Mouse buttons: 0 left (also the first finger), 1 right, 2 middle.
    [[nodiscard]] static bool GetMouseButton(int button);
    [[nodiscard]] static bool GetMouseButtonDown(int button);
    [[nodiscard]] static bool GetMouseButtonUp(int button);

    /// Named buttons: "Fire1" (left mouse button, first finger or left Ctrl), "Fire2" (right mouse
    /// button or left Alt), "Jump" (space), "Submit" (return), "Cancel" (escape). Unknown: false.
    [[nodiscard]] static bool GetButton(std::string_view name);
    [[nodiscard]] static bool GetButtonDown(std::string_view name);
    [[nodiscard]] static bool GetButtonUp(std::string_view name);

    [[nodiscard]] static bool GetKey(SDL_Keycode key);
    [[nodiscard]] static bool GetKeyDown(SDL_Keycode key);
    [[nodiscard]] static bool GetKeyUp(SDL_Keycode key);
    /// Any key or mouse button held.
    [[nodiscard]] static bool anyKey();

    /// This frame's pointer changes, in order.
    [[nodiscard]] static const std::vector<PointerEvent>& pointerEvents();
    /// This frame's typing, in order.
    [[nodiscard]] static const std::vector<TextInputEvent>& textEvents();
    /// This frame's window changes (Resize, FocusLost, FocusGained), in order.
    [[nodiscard]] static const std::vector<InputEvent>& windowEvents();
    /// A pointer that is held (by id), if any.
    [[nodiscard]] static bool IsPointerDown(int pointerId = 0);

    /// Shows the on-screen keyboard / IME and puts its candidate box near `area` (window pixels,
    /// top-left origin). StopTextInput hides it.
    static void StartTextInput(const SDL_Rect& area);
    static void StopTextInput();

    // ---- injection (script steps, tests); handled at the start of the next frame ----
    static void InjectPointerDown(Vector2 screenPoint, int pointerId = 0);
    static void InjectPointerMove(Vector2 screenPoint, int pointerId = 0);
    static void InjectPointerUp(Vector2 screenPoint, int pointerId = 0);
    static void InjectMouseButton(int button, bool down);
    static void InjectKey(SDL_Keycode key, bool down);
    static void InjectText(std::string utf8);
    static void InjectComposition(std::string utf8, int cursor);
    static void InjectWheel(Vector2 notches);
    static void Inject(InputEvent event);

    /// Sees (and may replace) the inputs a frame takes, before they are applied: a recorder keeps
    /// them, a replay puts the recorded ones in their place. Set by the app's run.
    static inline std::function<void(std::vector<InputEvent>& frameInputs)> frameTap;

    /// Feeds one SDL event (the input system polls SDL and calls this; tests may too).
    static void HandleSdlEvent(const SDL_Event& e);
    /// Starts a frame: applies the queued events. Called by the input system.
    static void BeginFrame();
    /// Forgets every state and queued event (a new engine).
    static void Reset();
};

}  // namespace engine
