#pragma once
// Where text (or a laid-out group) sits inside its rectangle, and the same as fractions.
#include "platform/core/Vector2.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// The anchor as fractions of the free room: x 0 left, 0.5 centre, 1 right; y 0 upper, 0.5
/// middle, 1 lower (measured down from the top).
[[nodiscard]] constexpr Vector2 AnchorFractions(TextAnchor a) {
    const int i = int(a);
    const int column = i % 3, row = i / 3;  // the enum runs across, then down
    return {float(column) * 0.5f, float(row) * 0.5f};
}

}  // namespace engine
