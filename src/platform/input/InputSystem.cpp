/*
 * Drains SDL's queue into Input only while a window is open, then has Input apply what is queued,
 * so injected events take effect in headless runs too.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenSettings.h"

namespace engine {

Vector2 InputSystem::FromScriptPoint(Vector2 p) {
    int h = ScreenSettings::Current().height;
    if (Renderer* r = Renderer::Current()) h = r->ScreenHeight();
    // A point 10 down on a screen 720 high becomes y = 710.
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
