/*
 * Switches its whole object off through one bindable operation; the object is not destroyed, so it
 * can be activated again later.
 */
#include "stage/DisableUtil.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(DisableUtil)

void DisableUtil::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Operation("DisableObject", &DisableUtil::DisableObject);
}

void DisableUtil::DisableObject() { gameObject().SetActive(false); }

}  // namespace tankrank
