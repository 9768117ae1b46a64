#pragma once
// An operation for a projectile's handler lists: log "AmmoDestroy" and remove the object.
#include "platform/core/Component.h"

namespace tankrank {

class AmmoDestroyUtl : public engine::Component {
    ENGINE_COMPONENT(AmmoDestroyUtl, engine::Component)
public:
    /// A bindable operation (its name is the one content binds), not the engine's OnDestroy.
    void OnDestroyH();  // NOLINT(bugprone-virtual-near-miss)
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
