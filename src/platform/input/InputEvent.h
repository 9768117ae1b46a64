#pragma once
// One input as the engine takes it at the start of a frame: what the window's events, the script's
// pointer steps and tests inject, after their conversion to screen pixels and pointer ids. A
// recording keeps these, so a replay feeds the engine exactly what it took.
#include "platform/core/Vector2.h"

#include <SDL.h>

#include <cstdint>
#include <string>

namespace engine {

struct InputEvent {
    enum class Kind : uint8_t {
        PointerDown = 1,  ///< `position`, `id` (0: the mouse or first finger)
        PointerMove,      ///< `position`, `id`
        PointerUp,        ///< `position`, `id`
        MouseButton,      ///< `id` the button (1 right, 2 middle), `down`
        Key,              ///< `key`, `down`, `repeat`
        Text,             ///< committed UTF-8 `text`
        Composition,      ///< the IME's pre-edit `text`, `id` the cursor in it
        Wheel,            ///< `position` the notches (y > 0: away from the user)
        Resize,           ///< `position` the new screen size in pixels
        FocusLost,        ///< the window (or page) no longer has the player's attention
        FocusGained,
        Quit,  ///< the window was closed
    };
    static constexpr int kKinds = int(Kind::Quit);

    Kind kind = Kind::PointerMove;
    Vector2 position;
    int id = 0;
    SDL_Keycode key = SDLK_UNKNOWN;
    bool down = false;
    bool repeat = false;
    std::string text;

    bool operator==(const InputEvent&) const = default;
};

}  // namespace engine
