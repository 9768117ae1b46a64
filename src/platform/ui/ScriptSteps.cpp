// The script steps that play the user interface by object path:
//   click PATH   press and release on the centre of a UI element or a scene object
//   type TEXT    text into the focused input field
// and, for the input layer's `press PATH`, where an object is on screen (and, for `press X Y`,
// what lies under the point). `press X Y`, `move` and
// `release` are the input layer's. Pointer steps go through the input layer's injection, so game
// code reading Input sees them as a player's touch.
#include "platform/app/ScriptDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <string>

namespace engine {
namespace {

std::string Describe(const GameObject* go) { return go ? "'" + go->Path() + "'" : "nothing"; }

/// The active object a script names, or nullptr with `error` (missing / inactive).
GameObject* FindTarget(const std::string& path, std::string& error) {
    Engine* e = Engine::TryCurrent();
    if (!e) return error = "no running engine", nullptr;
    if (GameObject* go = GameObject::Find(path)) return go;
    GameObject* inactive = e->FindByPath(path, true);
    if (!inactive && path.find('/') == std::string::npos)
        for (auto& o : e->Objects())
            if (o->name == path && !o->destroyPending()) {
                inactive = o.get();
                break;
            }
    error = inactive ? "object '" + path + "' is inactive" : "no object '" + path + "'";
    return nullptr;
}

bool UnderCanvas(const GameObject& go) {
    if (go.GetComponent<RectTransform>()) return true;
    for (const Transform* t = &go.transform; t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return true;
    return false;
}

/// The screen point at the centre of the object, checked to be where a finger would reach it.
bool TargetPoint(const std::string& path, Vector2& point, std::string& error) {
    GameObject* go = FindTarget(path, error);
    if (!go) return false;
    if (UnderCanvas(*go)) {
        CanvasSystem* cs = CanvasSystem::Current();
        if (cs) cs->Layout();
        Affine2 m;
        Rect r;
        RectTransform::Resolve(go->transform, m, r);
        if (m.Degenerate()) return error = "object '" + path + "' is hidden (scale 0)", false;
        point = m.Apply(r.center());
        GameObject* hit = cs ? cs->Raycast(point) : nullptr;
        const bool reaches = hit && (hit == go || hit->transform.IsChildOf(go->transform) ||
                                     go->transform.IsChildOf(hit->transform));
        if (!reaches) {
            error = hit ? "object '" + path + "' is covered by " + Describe(hit)
                        : "nothing takes pointer events at the centre of '" + path + "'";
            return false;
        }
        return true;
    }
    Camera* cam = Camera::main();
    if (!cam) return error = "no main camera to find '" + path + "' on screen", false;
    const Vector3 s = cam->WorldToScreenPoint(go->transform.position());
    point = {s.x, s.y};
    if (s.x < 0 || s.y < 0 || s.x > float(Screen::width()) || s.y > float(Screen::height()))
        return error = "object '" + path + "' is off screen", false;
    return true;
}

/// What a press at `point` (screen pixels) would reach: the UI element that takes pointer events
/// there, or else the scene objects whose colliders lie under it (topmost first is not known).
std::string DescribePoint(Vector2 point) {
    if (CanvasSystem* cs = CanvasSystem::Current()) {
        cs->Layout();
        if (GameObject* hit = cs->Raycast(point)) return Describe(hit);
    }
    std::string scene;
    if (Camera* cam = Camera::main()) {
        const Vector3 w = cam->ScreenToWorldPoint({point.x, point.y, 0});
        for (Collider2D* c : Physics2D::OverlapCircleAll({w.x, w.y}, 0.01f, Physics2D::AllLayers)) {
            if (!c) continue;
            const std::string name = Describe(&c->gameObject());
            if (scene.find(name) == std::string::npos) scene += (scene.empty() ? "" : ", ") + name;
        }
    }
    return scene.empty() ? "nothing (no element takes the press, no scene object is there)"
                         : "no element; scene objects there: " + scene;
}

bool RegisterUiSteps() {
    ScriptDriver::RegisterStep("click", [](const ScriptStep& s, StepPlan& p, std::string& err) {
        if (s.args.size() != 1) return err = "click needs an object path", false;
        Vector2 at;
        if (!TargetPoint(s.args[0], at, err)) return false;
        p.frames = 2;
        p.perFrame = [at](int i) {
            if (i == 0) {
                Input::InjectPointerMove(at);
                Input::InjectPointerDown(at);
            } else {
                Input::InjectPointerUp(at);
            }
        };
        return true;
    });
    // `press PATH` is the input layer's step; it asks us where the object is on screen.
    InputSystem::resolveTarget = [](std::string_view path, Vector2& point, std::string& err) {
        return TargetPoint(std::string(path), point, err);
    };
    InputSystem::describePoint = DescribePoint;
    ScriptDriver::RegisterStep("type", [](const ScriptStep& s, StepPlan& p, std::string& err) {
        EventSystem* es = EventSystem::current();
        GameObject* focus = es ? es->currentSelectedGameObject() : nullptr;
        bool takesText = false;
        if (focus)
            for (auto& c : focus->components()) takesText = takesText || dynamic_cast<ITextInputHandler*>(c.get());
        if (!takesText) return err = "no input field has the focus", false;
        std::string text = s.rest;
        p.frames = 1;
        p.perFrame = [text](int) { Input::InjectText(text); };
        return true;
    });
    return true;
}
[[maybe_unused]] const bool uiSteps = RegisterUiSteps();

}  // namespace
}  // namespace engine
