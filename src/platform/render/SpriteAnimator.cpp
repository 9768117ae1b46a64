/*
 * Plays a list of sprites by writing one at a time into the SpriteRenderer of the same object.
 * OnEnable looks up that renderer and resets the run; Update then turns the accumulated game time
 * into a frame index and hands it to Show. Once a non-looping run has ended, Update does nothing
 * until the next OnEnable.
 */
#include "platform/render/SpriteAnimator.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(SpriteAnimator)

void SpriteAnimator::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("frames", frames);
    r.Field("framesPerSecond", framesPerSecond);
    r.Field("loop", loop);
    r.Field("destroyAtEnd", destroyAtEnd);
}

void SpriteAnimator::OnEnable() {
    renderer_ = GetComponent<SpriteRenderer>();
    if (!renderer_) Log::Warning("SpriteAnimator on '{}' has no SpriteRenderer to draw on", gameObject().name);
    elapsed_ = 0;
    finished_ = false;
    Show(0);
}

void SpriteAnimator::Update() {
    if (finished_ || frames.empty()) return;
    elapsed_ += Time::deltaTime;
    const float fps = framesPerSecond > 0 ? framesPerSecond : 1;
    int index = int(std::floor(elapsed_ * fps));
    const int count = int(frames.size());
    if (index >= count) {
        if (loop) {
            // The remainder keeps the rhythm after a long step: with 4 frames, index 9 shows frame
            // 1.
            index %= count;
        } else {
            finished_ = true;
            frame_ = count;
            if (destroyAtEnd) Destroy(&gameObject());
            return;
        }
    }
    Show(index);
}

void SpriteAnimator::Show(int index) {
    // Moves on even when the entry is null or there is no renderer; the previous picture then
    // stays.
    frame_ = index;
    if (renderer_ && index >= 0 && index < int(frames.size()) && frames[size_t(index)])
        renderer_->sprite = frames[size_t(index)];
}

}  // namespace engine
