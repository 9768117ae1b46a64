/*
 * Hands homeClip to the music manager at start, or logs a warning when there is none.
 */
#include "audio/HomeBGM.h"

#include "audio/BackgroundMusicManager.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(HomeBGM)

void HomeBGM::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("homeClip", homeClip);
}

void HomeBGM::Start() {
    // The manager sets Instance in its own Awake, which must have run by now.
    if (!BackgroundMusicManager::Instance) {
        engine::Log::Warning("No music manager: the home music does not play");
        return;
    }
    BackgroundMusicManager::Instance->SetBgm(homeClip);
}

}  // namespace tankrank
