#include "launcher/AmmoScriptableObject.h"

#include "platform/core/Reflector.h"
#include "platform/physics/Rigidbody2D.h"

namespace tankrank {

ENGINE_REGISTER_ASSET(AmmoScriptableObject)

void AmmoScriptableObject::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    // A data file names its asset type under "type", so there the mode's kind is "ammoType".
    if (r.mode == engine::ReflectMode::Read) r.Field("ammoType", type);
    else r.Field("type", type);
    r.Field("ammon_name", ammon_name);
    r.Field("modelPrefab", modelPrefab);
    r.Field("ammoSpeed", ammoSpeed);
    r.Field("ammoDamage", ammoDamage);
    r.Field("impactField", impactField);
    r.Field("ammoColor", ammoColor);
    r.Field("rb", rb);
    r.Field("lastVelocity", lastVelocity);
}

}  // namespace tankrank
