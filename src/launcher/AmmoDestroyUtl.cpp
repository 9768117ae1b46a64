/*
 * Gives content a removal operation it can bind by name: Reflect registers OnDestroyH, which logs
 * a line and asks the engine to destroy the owning object.
 */
#include "launcher/AmmoDestroyUtl.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(AmmoDestroyUtl)

void AmmoDestroyUtl::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Operation("OnDestroyH", &AmmoDestroyUtl::OnDestroyH);
}

void AmmoDestroyUtl::OnDestroyH() {  // NOLINT(bugprone-virtual-near-miss)
    engine::Log::Info("AmmoDestroy");
    engine::Destroy(&gameObject());
}

}  // namespace tankrank
