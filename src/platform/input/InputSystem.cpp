#include "platform/input/InputSystem.h"

#include "platform/app/ScriptDriver.h"
#include "platform/app/AppOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

/// Where the script's pointer is (screen pixels), so that `move` continues from `press`.
Vector2 scriptPointer;

/// Screen pixels and frame counts a script may give: finite, within a million.
constexpr float kLargestScriptNumber = 1e6f;

/// Written as a number at all (even one out of range, or inf).
bool LooksNumeric(const std::string& s) {
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return p == s.data() + s.size() && (ec == std::errc() || ec == std::errc::result_out_of_range);
}

bool ParseFloat(const std::string& s, float& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e && std::isfinite(out) && std::fabs(out) <= kLargestScriptNumber;
}

[[maybe_unused]] const bool stepsRegistered = [] {
    ScriptDriver::RegisterStep("press", [](const ScriptStep& s, StepPlan& plan, std::string& err) {
        Vector2 p;
        if (s.args.size() == 2 && ParseFloat(s.args[0], p.x) && ParseFloat(s.args[1], p.y)) {
            p = InputSystem::FromScriptPoint(p);
            // Allowed even where nothing takes it, but the log says what was there.
            if (InputSystem::describePoint)
                Log::Info("script line {}: press {} {} lands on {}", s.line, s.args[0], s.args[1],
                          InputSystem::describePoint(p));
        } else if (s.args.size() == 2 && LooksNumeric(s.args[0]) && LooksNumeric(s.args[1])) {
            err = "press needs X Y in window pixels (finite, within ±1000000)";
            return false;
        } else if (s.args.size() >= 1 && InputSystem::resolveTarget) {
            // One (possibly quoted) word is the path; otherwise the rest of the line, as written.
            if (!InputSystem::resolveTarget(s.args.size() == 1 ? s.args[0] : s.rest, p, err)) return false;
        } else {
            err = "press needs X Y in window pixels (from the top-left, y down)" + std::string(InputSystem::resolveTarget ? "" : " (or an object path)");
            return false;
        }
        scriptPointer = p;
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
        Vector2 start = scriptPointer;
        scriptPointer = start + d;
        plan.frames = frames;
        plan.perFrame = [start, d, frames](int i) { Input::InjectPointerMove(start + d * (float(i + 1) / float(frames))); };
        return true;
    });
    ScriptDriver::RegisterStep("release", [](const ScriptStep& s, StepPlan& plan, std::string& err) {
        if (!s.args.empty()) {
            err = "release takes no arguments";
            return false;
        }
        Input::InjectPointerUp(scriptPointer);
        plan.frames = 1;
        return true;
    });
    return true;
}();

}  // namespace

Vector2 InputSystem::FromScriptPoint(Vector2 p) {
    int h = AppOptions::Current().height;
    if (Renderer* r = Renderer::Current()) h = r->ScreenHeight();
    return {p.x, float(h) - p.y};
}

InputSystem::InputSystem(Engine&) {
    Input::Reset();
    scriptPointer = {};
}

void InputSystem::BeginFrame() {
    if (RenderTarget::OpenWindow()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Input::HandleSdlEvent(e);
    }
    Input::BeginFrame();
}

ENGINE_REGISTER_SYSTEM(InputSystem)

}  // namespace engine
