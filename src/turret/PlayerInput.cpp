/*
 * Relays joystick events to handler lists: a drag goes to OnRotateTurret, a press to OnCasting, a
 * release to OnShoot with a camera shake, and a cancelled release to OnCancelAim alone. Start
 * makes the subscriptions and keeps their connections in the component. Reflect registers the
 * relay methods as operations, so they can also be called by name.
 */
#include "turret/PlayerInput.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/render/CameraShake.h"
#include "turret/MobileJoystick.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(PlayerInput)

void PlayerInput::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("OnShoot", OnShoot);
    r.Field("OnRotateTurret", OnRotateTurret);
    r.Field("OnCasting", OnCasting);
    r.Field("OnCancelAim", OnCancelAim);
    r.Operation("Move", &PlayerInput::Move);
    r.Operation("GetShottingInput", &PlayerInput::GetShottingInput);
    r.Operation("GetInputDown", &PlayerInput::GetInputDown);
    r.Operation("CancelAim", &PlayerInput::CancelAim);
}

void PlayerInput::Start() {
    joystick = engine::FindObjectOfType<MobileJoystick>(true);
    if (!joystick) {
        engine::Log::Warning("PlayerInput '{}' found no joystick in the scene", gameObject().name);
        return;
    }
    // Reached only with a joystick found; otherwise the four connections stay as constructed and
    // no joystick event is relayed.
    moveConn_ = joystick->OnMove.Subscribe([this](engine::Vector2 v) { Move(v); });
    upConn_ = joystick->OnUp.Subscribe([this] { GetShottingInput(); });
    downConn_ = joystick->OnDown.Subscribe([this] { GetInputDown(); });
    cancelConn_ = joystick->OnCancel.Subscribe([this] { CancelAim(); });
}

void PlayerInput::Move(engine::Vector2 input) { OnRotateTurret.Invoke(input); }

void PlayerInput::GetShottingInput() {
    OnShoot.Invoke();
    engine::CameraShake::Shake(1, 10, {0.5f, 0.5f, 0}, nullptr, true);
}

void PlayerInput::GetInputDown() { OnCasting.Invoke(); }

void PlayerInput::CancelAim() { OnCancelAim.Invoke(); }

}  // namespace tankrank
