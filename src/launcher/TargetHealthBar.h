#pragma once
// A small bar over a launcher target showing its health: bound in the template to OnHealthChange
// of Damagable. The fill object is scaled from the bar's left end.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace tankrank {

class TargetHealthBar : public engine::Component {
    ENGINE_COMPONENT(TargetHealthBar, engine::Component)
public:
    engine::Ref<engine::GameObject> fill;  ///< a child sprite one unit wide
    float width = 1;                       ///< world units of a full bar

    /// Shows `fraction` (health / MaxHealth, clamped to 0..1) of the bar.
    void SetFraction(float fraction);

    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
