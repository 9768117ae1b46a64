/*
 * Runs a short timed tap challenge for Bullet, one at a time. OnEnable registers the window and
 * hands Bullet the static TriggerQTE, which places the ring, slows time and stores the caller's
 * callback. From then on either Update runs the countdown out and reports false, or a tap reaches
 * Success and reports true. The static members mirror the window's own fields so that the static
 * entry point can reach them.
 */
#include "stage_ui/WindowQTE.h"

#include "audio/SoundEffectManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/io/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "turret/Bullet.h"

#include <fmt/format.h>

#include <cmath>

namespace tankrank {

ENGINE_REGISTER_COMPONENT(WindowQTE)

namespace {

/// "00.00": at least two integer digits and exactly two decimals.
std::string CountdownText(float v) {
    // The sign is written apart so that it does not use up the padding: 3.5 gives "03.50" and
    // -0.25 gives "-00.25". A value that rounds to zero, such as -0.004, shows no minus.
    const float a = std::fabs(v);
    return (v < 0 && a >= 0.005f ? "-" : "") + fmt::format("{:05.2f}", a);
}

/// Screen pixels per canvas unit for an element (1 outside a canvas).
float CanvasScale(const engine::Component& c) {
    auto* canvas = c.gameObject().GetComponentInParent<engine::Canvas>();
    return canvas ? canvas->scaleFactor() : 1.f;
}

}  // namespace

void WindowQTE::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("text_cd", text_cd);
    r.Field("btn_qte", btn_qte);
    r.Field("value_cd", value_cd);
    r.Field("currentTime", currentTime);
    r.Field("img_circle", img_circle);
    r.Field("rt_spawnArea", rt_spawnArea);
    r.Field("clip", clip);
    r.Field("OnSuccess", OnSuccess);
    r.Operation("Display", &WindowQTE::Display);
}

void WindowQTE::OnEnable() {
    // Registration ends by hiding the window, so it must run once only: the Display(true) in
    // TriggerQTE enables the object again, and a second pass would close the event just opened.
    if (registered_) return;
    registered_ = true;
    instance = this;
    Text_cd = text_cd;
    Btn_qte = btn_qte;
    Img_Circle = img_circle;
    Rt_spawnArea = rt_spawnArea;
    Clip = clip;
    Value_cd = value_cd;
    currentTime = value_cd;
    if (Text_cd) Text_cd->text = fmt::format("{}", Value_cd);
    if (Btn_qte) {
        Btn_qte->onClick.RemoveAllListeners();
        ringTap_ = Btn_qte->onClick.AddListener([this] { Success(); });
    }
    Bullet::SetQuickTimeWindow(&WindowQTE::TriggerQTE);
    Display(false);
}

void WindowQTE::OnDestroy() {
    // A window that has since registered in its place keeps its hook and its pending caller.
    if (instance.get() != this) return;
    Bullet::SetQuickTimeWindow(nullptr);
    CallbackAction = nullptr;
    Value_cd = 0;
}

void WindowQTE::Display(bool display) { gameObject().SetActive(display); }

engine::Vector3 WindowQTE::GetRandomPosition() const {
    if (!rt_spawnArea) return transform().position();
    const engine::Vector3 c = rt_spawnArea->transform().position();
    // The area's size in the same screen pixels as its pivot, so the ring lands inside it.
    const float scale = CanvasScale(*rt_spawnArea);
    // The range is centred on the pivot, so it matches the area when the pivot is in the middle.
    // Pivot x 500, width 200 and scale 1.5 give 350 to 650.
    const engine::Rect rect = rt_spawnArea->rect();
    const float w = rect.width * scale, h = rect.height * scale;
    const float x = engine::Random::Range(c.x - w * 0.5f, c.x + w * 0.5f);
    const float y = engine::Random::Range(c.y - h * 0.5f, c.y + h * 0.5f);
    return {x, y, 0};
}

void WindowQTE::TriggerQTE(std::function<void(bool)> callbackAction) {
    WindowQTE* self = instance.get();
    if (!self) {
        engine::Log::Error("No quick-time window in the scene; the hit is counted as a miss");
        if (callbackAction) callbackAction(false);
        return;
    }
    if (Img_Circle) {
        // The ring's rectangle moves so that its pivot lands on the drawn point.
        engine::RectTransform* ring = Img_Circle->GetComponent<engine::RectTransform>();
        if (ring) {
            const engine::Vector3 target = self->GetRandomPosition();
            const engine::Vector3 now = ring->transform().position();
            const float scale = CanvasScale(*ring);
            // Positions are in screen pixels but anchoredPosition is in canvas units, hence the
            // division: 90 pixels at scale 1.5 move the ring by 60 units.
            ring->anchoredPosition += engine::Vector2(target.x - now.x, target.y - now.y) / scale;
        }
    }
    self->currentTime = self->value_cd;
    self->Display(true);
    if (SoundEffectManager* sfx = SoundEffectManager::Instance.get()) sfx->LoopSecondSFX(Clip);
    // The countdown runs on game time, so it is stretched tenfold for the player: 0.3 s of it
    // lasts about 3 real seconds.
    engine::Time::timeScale = 0.1f;
    CallbackAction = std::move(callbackAction);
    // Must be set before the next Update, which would take a zero left from the last event as time
    // run out and report a miss.
    Value_cd = self->value_cd;
}

void WindowQTE::Update() {
    const float dt = engine::Time::deltaTime;
    currentTime -= dt;
    // The test avoids dividing by a zero duration. With value_cd 0.3 and 0.075 left, a quarter of
    // the ring is drawn.
    if (Img_Circle) Img_Circle->fillAmount = value_cd > 0 ? currentTime / value_cd : 0.f;
    if (Value_cd > 0) Value_cd -= dt;
    if (Value_cd <= 0) {
        currentTime = value_cd;
        engine::Time::timeScale = 1;
        // The callback is called through a copy, so it stays alive even if it replaces
        // CallbackAction while it runs.
        if (auto cb = CallbackAction) cb(false);
        if (SoundEffectManager* sfx = SoundEffectManager::Instance.get()) sfx->StopLoopSecondSFX();
        Display(false);
        // Drops the overshoot of the last frame, so the text below ends on "00.00" and not on
        // something like "-00.02".
        Value_cd = 0;
    }
    if (Text_cd) Text_cd->text = CountdownText(Value_cd);
}

void WindowQTE::Success() {
    // The pending caller hears of the tap before the OnSuccess handlers do.
    if (auto cb = CallbackAction) cb(true);
    if (SoundEffectManager* sfx = SoundEffectManager::Instance.get()) sfx->StopLoopSecondSFX();
    OnSuccess.Invoke();
    Display(false);
}

}  // namespace tankrank
