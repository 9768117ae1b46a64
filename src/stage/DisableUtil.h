#pragma once
// Deactivates its own object; for handler lists.
#include "platform/core/Component.h"

namespace tankrank {

class DisableUtil : public engine::Component {
    ENGINE_COMPONENT(DisableUtil, engine::Component)
public:
    void DisableObject();

    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
