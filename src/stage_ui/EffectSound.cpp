/*
 * Start plays the clip through the effect manager's shared source, not one on this object; if the
 * clip, manager or source is missing, nothing plays.
 */
#include "stage_ui/EffectSound.h"

#include "audio/SoundEffectManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflector.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(EffectSound)

void EffectSound::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("clip", clip);
    r.Field("volumeScale", volumeScale);
}

void EffectSound::Start() {
    SoundEffectManager* sfx = SoundEffectManager::Instance.get();
    if (!clip || !sfx || !sfx->_soundeffect) return;
    sfx->_soundeffect->PlayOneShot(clip, volumeScale);
}

}  // namespace tankrank
