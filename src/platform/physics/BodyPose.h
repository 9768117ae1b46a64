#pragma once
// The last placement on which a physics body and its object's transform agreed. Comparing against
// it tells a transform moved by code (push into the body) from a body moved by the solver (pull
// into the transform), without rounding drift between degrees and radians.
#include "platform/core/Vector3.h"

namespace engine {

struct BodyPose {
    Vector3 seenPosition;                       ///< transform world position when last matched
    float seenRotation = 0;                     ///< transform world rotation (degrees) when last matched
    float bodyX = 0, bodyY = 0, bodyAngle = 0;  ///< body position (m) and angle (radians) when last matched
};

}  // namespace engine
