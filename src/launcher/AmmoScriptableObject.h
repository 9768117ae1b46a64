#pragma once
// One ammunition mode of the launcher: the projectile it fires, the impulse of a shot, the
// strength and radius of its explosion, and the tint of its mode button and projectile.
#include "launcher/AmmoType.h"
#include "platform/core/Color.h"
#include "platform/core/DataAsset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

#include <string>

namespace engine {
class Rigidbody2D;
}

namespace tankrank {

class AmmoScriptableObject : public engine::DataAsset {
    ENGINE_ASSET(AmmoScriptableObject, engine::DataAsset)
public:
    AmmoType type = AmmoType::Basic;  ///< "ammoType" in the data file ("type" names the asset type there)
    std::string ammon_name;
    engine::Ref<engine::GameObject> modelPrefab;  ///< projectile template (Ammo, Rigidbody2D, collider)
    float ammoSpeed = 0;                          ///< impulse of a shot (N·s; the projectile's speed × its mass)
    float ammoDamage = 0;                         ///< explosion strength: knock-back factor and damage source
    float impactField = 0;                        ///< explosion radius (units)
    engine::Color ammoColor = engine::Color::white();
    engine::Ref<engine::Rigidbody2D> rb;  ///< copied into the selector; nothing reads it
    engine::Vector2 lastVelocity;         ///< copied into the selector; nothing reads it

    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
