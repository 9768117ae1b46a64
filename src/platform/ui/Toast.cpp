/*
 * Hands toast text to the current CanvasSystem and reads it back from there, so the component
 * itself keeps no on-screen state.
 */
#include "platform/ui/Toast.h"

#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/ui/CanvasSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Toast)

void Toast::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("message", message);
    r.Operation("ShowMessage", &Toast::ShowMessage);
}

void Toast::Show(const std::string& text) {
    // Without a canvas system the text is only logged, not kept for later.
    if (CanvasSystem* cs = CanvasSystem::Current()) cs->ShowToast(text, kSeconds);
    else Log::Warning("toast without a running engine: {}", text);
}

std::string Toast::Current() {
    CanvasSystem* cs = CanvasSystem::Current();
    return cs ? cs->toastText() : std::string();
}

}  // namespace engine
