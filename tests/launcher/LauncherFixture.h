#pragma once
// A fresh engine on a 1080 x 1920 screen (one canvas unit = one pixel) with builders for the
// launcher's parts: the launcher and its head and muzzle, the floating joystick, walls and
// targets, and a projectile template.
#include "enemy/Damagable.h"
#include "launcher/MovementJoystick.h"
#include "launcher/PlayerInputController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "support/UiFixture.h"

#include <string>

namespace launcher_testing {

using engine::Vector2;

class LauncherFixture : public engine::testing::UiFixture {
protected:
    /// "Launcher" at `at` with "turretHead" (carrying the line) and the muzzle "FirePos1" one unit up.
    PlayerInputController* MakeLauncher(Vector2 at = {0, 0}, float scaleX = 1) {
        engine::GameObject* go = engine::GameObject::Create("Launcher");
        go->transform.localPosition = {at.x, at.y, 0};
        go->transform.localScale.x = scaleX;
        engine::GameObject* head = engine::GameObject::Create("turretHead", &go->transform);
        head->AddComponent<engine::LineRenderer>();
        engine::GameObject::Create("FirePos1", &head->transform)->transform.localPosition = {0, 1, 0};
        return go->AddComponent<PlayerInputController>();
    }
    /// The joystick's background (`height` units square) at the screen centre, its knob a child.
    MovementJoystick* MakeJoystick(float height = 200) {
        engine::GameObject* canvas = MakeCanvas();
        engine::GameObject* bg = MakePanel(canvas, "JoystickBG", {0, 0}, {height, height});
        engine::GameObject* knob = MakePanel(bg, "Knob", {0, 0}, {60, 60});
        auto* js = bg->AddComponent<MovementJoystick>();
        js->joystick = knob;
        js->joystickBG = bg;
        return js;
    }
    /// A static box with a tag.
    engine::GameObject* Box(const char* name, const char* tag, Vector2 at, Vector2 size) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->tag = tag;
        go->transform.localPosition = {at.x, at.y, 0};
        go->AddComponent<engine::BoxCollider2D>()->size = size;
        return go;
    }
    /// A pushable target with health.
    Damagable* Target(const char* name, Vector2 at, int health = 10) {
        engine::GameObject* go = Box(name, "Enemy", at, {1, 1});
        go->AddComponent<engine::Rigidbody2D>()->gravityScale = 0;
        auto* d = go->AddComponent<Damagable>();
        d->health = health;
        return d;
    }
    /// A projectile template parked far away: a dynamic circle without gravity.
    engine::GameObject* ProjectileTemplate() {
        engine::GameObject* t = engine::GameObject::Create("Shot");
        t->transform.localPosition = {500, 500, 0};
        t->AddComponent<engine::Rigidbody2D>()->gravityScale = 0;
        t->AddComponent<engine::CircleCollider2D>()->radius = 0.2f;
        return t;
    }
    engine::Vector3 KnobPosition(MovementJoystick& js) {
        engine::CanvasSystem::Current()->Layout();
        return js.joystick->transform.position();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
};

}  // namespace launcher_testing
