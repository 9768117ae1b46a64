#pragma once
// A fixed ammunition choice for binding (to a button, say): writes `data` into the turret data of
// the scene's one turret.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "turret/BulletData.h"

#include <memory>

namespace tankrank {

class Turret;

class BulletSelector : public engine::Component {
    ENGINE_COMPONENT(BulletSelector, engine::Component)
public:
    engine::Ref<Turret> bulletData;  ///< the scene's turret (the name is historical)
    std::shared_ptr<BulletData> data;

    void SetCurrentBullet();

    void Start() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
