#pragma once
// A flip-book: shows `frames` one after another on the SpriteRenderer of its object, at
// `framesPerSecond` frames a second of game time (a slowed time scale slows it), starting from the
// first frame whenever it is enabled. After the last frame it starts over (loop), or removes its
// object (destroyAtEnd), or else stays on the last frame.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {

class Sprite;
class SpriteRenderer;

class SpriteAnimator : public Component {
    ENGINE_COMPONENT(SpriteAnimator, Component)
public:
    SpriteAnimator() = default;
    SpriteAnimator(const SpriteAnimator& o)
        : Component(o),
          frames(o.frames),
          framesPerSecond(o.framesPerSecond),
          loop(o.loop),
          destroyAtEnd(o.destroyAtEnd) {}

    std::vector<std::shared_ptr<Sprite>> frames;
    float framesPerSecond = 12;
    bool loop = false;
    bool destroyAtEnd = false;

    /// The frame shown now (0 before the first Update); frames.size() once a non-looping run ended.
    [[nodiscard]] int frameIndex() const { return frame_; }
    /// Whether a non-looping run has passed its last frame.
    [[nodiscard]] bool finished() const { return finished_; }

    void OnEnable() override;
    void Update() override;
    void Reflect(Reflector& r) override;

private:
    void Show(int index);
    Ref<SpriteRenderer> renderer_;
    float elapsed_ = 0;  ///< game seconds since the run began
    int frame_ = 0;
    bool finished_ = false;
};

}  // namespace engine
