#pragma once
// Padding inside a layout group's rectangle, canvas units.
#include "platform/core/Reflector.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    void Reflect(Reflector& r) {
        r.Field("left", left);
        r.Field("right", right);
        r.Field("top", top);
        r.Field("bottom", bottom);
    }
    [[nodiscard]] float horizontal() const { return left + right; }
    [[nodiscard]] float vertical() const { return top + bottom; }
};

}  // namespace engine
