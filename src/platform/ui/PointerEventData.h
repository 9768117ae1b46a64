#pragma once
// One pointer (mouse or finger) as the event system tracks it from press to release. Positions are
// screen pixels, origin at the bottom-left, y up.
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       ///< now
    Vector2 delta;          ///< since the previous event of this pointer
    Vector2 pressPosition;  ///< where the press began
    Vector2 scrollDelta;    ///< wheel notches (y > 0: away from the user)
    /// What the pointer is over now (the topmost raycast target), if anything.
    Ref<GameObject> pointerCurrentRaycast;
    /// The object that took the press (down/up/click handlers), and the one that takes the drag.
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    /// The raycast target under the press point, whether or not it handles presses.
    Ref<GameObject> rawPointerPress;
    bool dragging = false;
    bool eligibleForClick = false;
    /// A handler may mark the event as used; the event system itself does not look at it.
    bool used = false;
    void Use() { used = true; }
};

}  // namespace engine
