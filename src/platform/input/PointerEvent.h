#pragma once
// One change of a pointer (mouse left button or a finger) during a frame.
// Positions are screen pixels, origin at the bottom-left, y up.
#include "platform/core/Vector2.h"

namespace engine {

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Move;
    Vector2 position;
    /// 0: the mouse or the first finger; 1, 2, ...: further fingers.
    int pointerId = 0;
    /// Move events only: whether the pointer is held (a drag) or just hovering.
    bool pressed = false;
};

}  // namespace engine
