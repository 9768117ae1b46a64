#pragma once
// Typing for the focused input field, in the order it happened during a frame: committed UTF-8
// text, the IME's composition (pre-edit) text, and editing keys.
#include <SDL.h>

#include <string>

namespace engine {

struct TextInputEvent {
    enum class Type {
        Text,         ///< `text` committed (typed characters, or an IME result)
        Composition,  ///< `text` is being composed (empty: composition ended); `cursor` within it
        Key           ///< an editing key went down (or repeated): `key` (SDLK_BACKSPACE, SDLK_RETURN, ...)
    };
    Type type = Type::Text;
    std::string text;
    int cursor = 0;
    SDL_Keycode key = SDLK_UNKNOWN;
};

}  // namespace engine
