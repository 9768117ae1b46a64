#pragma once
// Tells a new player what to do: its object (a short text near the joystick) bobs gently until
// the player's first shot in the stage (the joystick's release), then hides for the rest of it.
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Vector2.h"

namespace tankrank {

class FirstShotHint : public engine::Component {
    ENGINE_COMPONENT(FirstShotHint, engine::Component)
public:
    FirstShotHint() = default;
    FirstShotHint(const FirstShotHint& o) : Component(o), bobHeight(o.bobHeight), bobPerSecond(o.bobPerSecond) {}

    float bobHeight = 10;       ///< interface units
    float bobPerSecond = 1.2f;  ///< up-and-down cycles per real second

    /// Hides the hint for good (the joystick's release calls it; bindable too).
    void Dismiss();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Connection released_;
    engine::Vector2 rest_;
    float time_ = 0;
};

}  // namespace tankrank
