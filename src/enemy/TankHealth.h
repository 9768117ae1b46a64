#pragma once
// Kept on tank templates as a marker; it has no fields and no behaviour.
#include "platform/core/Component.h"

namespace tankrank {

class TankHealth : public engine::Component {
    ENGINE_COMPONENT(TankHealth, engine::Component)
};

}  // namespace tankrank
