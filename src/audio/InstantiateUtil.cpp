/*
 * Forwards calls without arguments: the sound operations pass the stored clip to the sound effect
 * manager, and the create operations copy the stored template. It keeps no playback state of its
 * own, so channel, volume and looping are settled in the manager.
 */
#include "audio/InstantiateUtil.h"

#include "audio/SoundEffectManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(InstantiateUtil)

namespace {

// Looks the manager up afresh at each call and returns null after a warning that names the calling
// object, so callers must test the result.
SoundEffectManager* Effects(const engine::Component& from) {
    SoundEffectManager* m = SoundEffectManager::Instance.get();
    if (!m) engine::Log::Warning("No sound effect manager: '{}' plays nothing", from.gameObject().name);
    return m;
}

}  // namespace

void InstantiateUtil::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("objectToinstantiate", objectToinstantiate);
    r.Field("clip", clip);
    r.Operation("InstantiateObject", &InstantiateUtil::InstantiateObject);
    r.Operation("InstantiateObjectRT", &InstantiateUtil::InstantiateObjectRT);
    r.Operation("SendSFX", &InstantiateUtil::SendSFX);
    r.Operation("StopSFX", &InstantiateUtil::StopSFX);
    r.Operation("SendSecondSFX", &InstantiateUtil::SendSecondSFX);
    r.Operation("SendThirdSFX", &InstantiateUtil::SendThirdSFX);
    r.Operation("LoopCasting", &InstantiateUtil::LoopCasting);
    r.Operation("StopLoop", &InstantiateUtil::StopLoop);
}

void InstantiateUtil::InstantiateObject() {
    // An unset template is skipped without a log line, unlike an absent manager.
    if (engine::GameObject* t = objectToinstantiate.get())
        engine::Instantiate(*t, t->transform.position(), t->transform.rotation());
}

void InstantiateUtil::InstantiateObjectRT() {
    // The false asks for placement relative to the parent instead of in the world.
    if (engine::GameObject* t = objectToinstantiate.get()) engine::Instantiate(*t, &transform(), false);
}

void InstantiateUtil::SendSFX() {
    if (auto* m = Effects(*this)) m->SetSFX(clip);
}

void InstantiateUtil::StopSFX() {
    // This mutes channel 1, so a clip sent later by SendSFX is silent too until the volume is
    // raised again.
    if (auto* m = Effects(*this)) m->StopSFX();
}

void InstantiateUtil::SendSecondSFX() {
    if (auto* m = Effects(*this)) m->SetSecondSFX(clip);
}

void InstantiateUtil::SendThirdSFX() {
    if (auto* m = Effects(*this)) m->SetThirdSFX(clip);
}

void InstantiateUtil::LoopCasting() {
    if (auto* m = Effects(*this)) m->LoopCasting(clip);
}

void InstantiateUtil::StopLoop() {
    if (auto* m = Effects(*this)) m->StopLoop();
}

}  // namespace tankrank
