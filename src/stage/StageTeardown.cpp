/*
 * Resets time scale, sound and darkness in a fixed sequence through each service's shared
 * instance, skipping a service whose instance is null, so it can run when some are already gone.
 */
#include "stage/StageTeardown.h"

#include "audio/AudioManager.h"
#include "audio/SoundEffectManager.h"
#include "platform/core/Time.h"
#include "turret/ToogleDarkness.h"

namespace tankrank {

void StageTeardown::Run() {
    engine::Time::timeScale = 1;
    if (SoundEffectManager* sfx = SoundEffectManager::Instance.get()) {
        sfx->StopLoop();
        sfx->StopLoopSecondSFX();
        sfx->StopLoopThirdSFX();
    }
    if (AudioManager* audio = AudioManager::Instance.get()) audio->ApplyAudioSettings();
    if (ToogleDarkness* dark = ToogleDarkness::Instance.get()) dark->Brighten();
}

}  // namespace tankrank
