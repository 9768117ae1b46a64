#pragma once
// One point of a solid contact, as seen by the object that receives the callback.
#include "platform/core/Vector2.h"

namespace engine {

struct ContactPoint2D {
    Vector2 point;         ///< world position (m)
    Vector2 normal;        ///< unit, pointing from the other collider towards the receiver
    float separation = 0;  ///< negative when overlapping (m)
};

}  // namespace engine
