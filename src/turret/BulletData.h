#pragma once
// One kind of ammunition: flight, damage, look on the ammunition bar and contact behaviour.
// Shared by reference: the turret data points at the definition the next shot fires.
#include "platform/core/DataAsset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "turret/BulletType.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace tankrank {

class BulletData : public engine::DataAsset {
    ENGINE_ASSET(BulletData, engine::DataAsset)
public:
    BulletData() = default;
    /// Sets the named fields over the defaults.
    BulletData(std::string bulletName, float speed, int damage, float maxDistance, float splashRange,
               std::shared_ptr<engine::Sprite> bulletSprite, std::shared_ptr<engine::Sprite> bulletIcon,
               std::shared_ptr<engine::Sprite> bulletGradeBase);

    std::string bulletName;                           ///< label of the ammunition button
    float speed = 100;                                ///< units/s along the bullet's up at firing
    int damage = 5;                                   ///< one hit, before any scaling
    float maxDistance = 10;                           ///< straight-line range from the firing point
    std::shared_ptr<engine::Sprite> bulletSprite;     ///< drawn for the bullet
    std::shared_ptr<engine::Sprite> bulletIcon;       ///< icon on the ammunition button
    std::shared_ptr<engine::Sprite> bulletGradeBase;  ///< background of the ammunition button
    engine::Ref<engine::GameObject> bulletTrail;      ///< optional trail template, made a child of the bullet
    float splashRange = 1;                            ///< explosion radius (units)
    BulletType bulletType = BulletType::SingleHit;
    std::shared_ptr<engine::Sprite> bullet_npc;  ///< optional picture shown while selected
    bool doubleFire = false;                     ///< each barrel fires twice per shot
    float doubleFireDelay = 1;                   ///< seconds after each bullet of a volley

    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
