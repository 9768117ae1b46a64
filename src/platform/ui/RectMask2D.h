#pragma once
// Clips the drawing and the pointer hits of everything below its object to its rectangle (the
// viewport of a scroll view).
#include "platform/core/Component.h"

namespace engine {

class RectMask2D : public Component {
    ENGINE_COMPONENT(RectMask2D, Component)
};

}  // namespace engine
