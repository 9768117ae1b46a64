/*
 * Start stores the resting position and subscribes Dismiss to the joystick's release, and Update
 * swings the object around that position until Dismiss hides it.
 */
#include "stage_ui/FirstShotHint.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "turret/MobileJoystick.h"

#include <cmath>
#include <numbers>

namespace tankrank {

ENGINE_REGISTER_COMPONENT(FirstShotHint)

void FirstShotHint::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("bobHeight", bobHeight);
    r.Field("bobPerSecond", bobPerSecond);
    r.Operation("Dismiss", &FirstShotHint::Dismiss);
}

void FirstShotHint::Start() {
    if (auto* rt = GetComponent<engine::RectTransform>()) rest_ = rt->anchoredPosition;
    MobileJoystick* joystick = MobileJoystick::Instance.get();
    if (!joystick) {
        engine::Log::Warning("FirstShotHint '{}' finds no joystick: the hint stays hidden", gameObject().name);
        gameObject().SetActive(false);
        return;
    }
    // The handler captures this, which is why both Dismiss and OnDestroy release the connection.
    released_ = joystick->OnUp.Subscribe([this] { Dismiss(); });
}

void FirstShotHint::OnDestroy() { released_.Release(); }

void FirstShotHint::Dismiss() {
    released_.Release();
    gameObject().SetActive(false);
}

void FirstShotHint::Update() {
    // Unscaled time keeps the bob at its own pace when game time is slowed or stopped.
    time_ += engine::Time::unscaledDeltaTime;
    // The offset is taken from rest_ rather than added to the last position, so it cannot drift.
    // With the defaults it peaks at +10 after about 0.21 s.
    if (auto* rt = GetComponent<engine::RectTransform>())
        rt->anchoredPosition = {rest_.x,
                                rest_.y + bobHeight * std::sin(time_ * bobPerSecond * 2 * std::numbers::pi_v<float>)};
}

}  // namespace tankrank
