#pragma once
// An operation for a projectile's handler lists: log "AmmoDestroy" and remove the object.
#include "platform/core/Component.h"

namespace tankrank {

class AmmoDestroyUtl : public engine::Component {
    ENGINE_COMPONENT(AmmoDestroyUtl, engine::Component)
public:
    void OnDestroyH();
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
