// The script steps that play the game as a player would, through the input layer's injection
// (so game code reading Input sees them as a player's touch) and the renderer:
//   click PATH              press and release on the centre of a UI element or a scene object
//   press X Y | press PATH  pointer down (window pixels from the top-left, or an object's centre)
//   move DX DY [N]          move the held pointer by (DX, DY) pixels over N frames
//   release                 pointer up
//   type TEXT               text into the focused input field
//   screenshot FILE         a picture of the current state, taken before the next frame
#include "platform/app/ScriptSteps.h"

#include "platform/app/ScriptDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StdCompat.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <charconv>
#include <cmath>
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
        const bool reaches =
            hit && (hit == go || hit->transform.IsChildOf(go->transform) || go->transform.IsChildOf(hit->transform));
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

/// Screen pixels and frame counts a script may give: finite, within a million.
constexpr float kLargestScriptNumber = 1e6f;

/// Written as a number at all (even one out of range, or inf).
bool LooksNumeric(const std::string& s) {
    double v = 0;
    auto [p, ec] = FromChars(s.data(), s.data() + s.size(), v);
    return p == s.data() + s.size() && (ec == std::errc() || ec == std::errc::result_out_of_range);
}

bool ParseFloat(const std::string& s, float& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    auto [p, ec] = FromChars(b, e, out);
    return ec == std::errc() && p == e && std::isfinite(out) && std::fabs(out) <= kLargestScriptNumber;
}

}  // namespace

void RegisterInterfaceSteps() {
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
    ScriptDriver::RegisterStep("press", [](const ScriptStep& s, StepPlan& plan, std::string& err) {
        Vector2 p;
        if (s.args.size() == 2 && ParseFloat(s.args[0], p.x) && ParseFloat(s.args[1], p.y)) {
            p = InputSystem::FromScriptPoint(p);
            // Allowed even where nothing takes it, but the log says what was there.
            Log::Info("script line {}: press {} {} lands on {}", s.line, s.args[0], s.args[1], DescribePoint(p));
        } else if (s.args.size() == 2 && LooksNumeric(s.args[0]) && LooksNumeric(s.args[1])) {
            err = "press needs X Y in window pixels (finite, within ±1000000)";
            return false;
        } else if (s.args.size() >= 1) {
            // One (possibly quoted) word is the path; otherwise the rest of the line, as written.
            if (!TargetPoint(s.args.size() == 1 ? s.args[0] : s.rest, p, err)) return false;
        } else {
            err = "press needs X Y in window pixels (from the top-left, y down)";
            return false;
        }
        InputSystem::scriptPointer = p;
        Input::InjectPointerMove(p);
        Input::InjectPointerDown(p);
        plan.frames = 1;
        return true;
    });
    ScriptDriver::RegisterStep("move", [](const ScriptStep& s, StepPlan& plan, std::string& err) {
        Vector2 d;
        float n = 1;
        if (s.args.size() < 2 || s.args.size() > 3 || !ParseFloat(s.args[0], d.x) || !ParseFloat(s.args[1], d.y) ||
            (s.args.size() == 3 && (!ParseFloat(s.args[2], n) || n < 1 || n != std::floor(n)))) {
            err = "move needs DX DY [N frames]: finite pixels within ±1000000 and a whole N from 1";
            return false;
        }
        int frames = int(n);
        d.y = -d.y;  // script moves go down the screen for a positive DY
        Vector2 start = InputSystem::scriptPointer;
        InputSystem::scriptPointer = start + d;
        plan.frames = frames;
        plan.perFrame = [start, d, frames](int i) {
            Input::InjectPointerMove(start + d * (float(i + 1) / float(frames)));
        };
        return true;
    });
    ScriptDriver::RegisterStep("release", [](const ScriptStep& s, StepPlan& plan, std::string& err) {
        if (!s.args.empty()) {
            err = "release takes no arguments";
            return false;
        }
        Input::InjectPointerUp(InputSystem::scriptPointer);
        plan.frames = 1;
        return true;
    });
    ScriptDriver::RegisterStep("screenshot", [](const ScriptStep& s, StepPlan&, std::string& err) {
        if (s.args.size() != 1) return err = "screenshot needs a file name", false;
        Renderer* r = Renderer::Current();
        if (!r) return err = "no renderer is running", false;
        return r->SaveScreenshot(s.args[0], err);
    });
}

}  // namespace engine
