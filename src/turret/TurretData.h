#pragma once
// The player turret's tunables: bullet template, reload time and the definition the next shot
// fires. Shared by reference by the turrets and the ammunition bar, which rewrites bulletData.
#include "platform/core/DataAsset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "turret/BulletData.h"

#include <memory>

namespace tankrank {

class TurretData : public engine::DataAsset {
    ENGINE_ASSET(TurretData, engine::DataAsset)
public:
    engine::Ref<engine::GameObject> bulletPrefab;  ///< template carrying a Bullet and a 2D collider
    float reloadDelay = 1;                         ///< seconds of reload after every accepted shot
    std::shared_ptr<BulletData> bulletData;        ///< null: the player has no ammunition

    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
