/*
 * Sends the clip of the InstantiateUtil beside it to the effect service, then removes its own
 * object by coroutine.
 */
#include "audio/TestSFX.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(TestSFX)

void TestSFX::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("instantiate", instantiate);
}

void TestSFX::Start() {
    instantiate = GetComponent<InstantiateUtil>();
    if (!instantiate) engine::Log::Warning("TestSFX on '{}' has no InstantiateUtil beside it", gameObject().name);
    else instantiate->SendThirdSFX();
    // Started even when no InstantiateUtil was found, so the object goes away in either case.
    StartCoroutine(DestroyAfterClip());
}

engine::Routine TestSFX::DestroyAfterClip() {
    // Without a clip the wait is 0 seconds. The sound plays on the manager's channel, not on this
    // object.
    float length = instantiate && instantiate->clip ? instantiate->clip->length() : 0.f;
    co_await engine::WaitForSeconds{length};
    engine::Destroy(&gameObject());
}

}  // namespace tankrank
