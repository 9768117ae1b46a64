#pragma once
// Maps the joystick's events to the turret's handler lists (bound in the scene to the tank
// controller) and shakes the camera when the player fires. A cancelled aim raises OnCancelAim only.
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace tankrank {

class MobileJoystick;

class PlayerInput : public engine::Component {
    ENGINE_COMPONENT(PlayerInput, engine::Component)
public:
    engine::Ref<MobileJoystick> joystick;  ///< found in the scene at start
    engine::HandlerList<> OnShoot;
    engine::HandlerList<engine::Vector2> OnRotateTurret;
    engine::HandlerList<> OnCasting;
    engine::HandlerList<> OnCancelAim;  ///< released inside the joystick's cancel zone: no shot

    void Move(engine::Vector2 input);
    void GetShottingInput();
    void GetInputDown();
    void CancelAim();

    void Start() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Connection moveConn_, upConn_, downConn_, cancelConn_;
};

}  // namespace tankrank
