#pragma once
// One badge marker over a tank: a red star (worth redConvertValue badges) or a yellow one (one
// badge). Both sub-objects are inactive in the template; the operations show one of them.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace tankrank {

class TankRankBadge : public engine::Component {
    ENGINE_COMPONENT(TankRankBadge, engine::Component)
public:
    engine::Ref<engine::GameObject> _redStar;
    engine::Ref<engine::GameObject> _yellowStar;

    void SetRedStar();
    void SetYellowStar();

    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
