#pragma once
// The life of a small effect (a damage number, a blast ring, a puff): for `duration` seconds of
// game time it rises `rise` world units a second, grows from its scale to `growTo` times it, and
// fades out every sprite and world text in its tree from `fadeStart` (a fraction of the duration)
// to the end; then it removes its object.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

#include <vector>

namespace engine {
class SpriteRenderer;
class TextLabel;
}  // namespace engine

namespace tankrank {

class FloatAndFade : public engine::Component {
    ENGINE_COMPONENT(FloatAndFade, engine::Component)
public:
    FloatAndFade() = default;
    FloatAndFade(const FloatAndFade& o)
        : Component(o), duration(o.duration), rise(o.rise), growTo(o.growTo), fadeStart(o.fadeStart) {}

    float duration = 0.8f;   ///< seconds of game time
    float rise = 0;          ///< world units per second, upwards
    float growTo = 1;        ///< scale at the end, as a multiple of the scale at the start
    float fadeStart = 0.5f;  ///< fraction of the duration after which the fade begins

    /// Seconds since the effect began.
    [[nodiscard]] float elapsed() const { return elapsed_; }

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    struct Faded {
        engine::Ref<engine::SpriteRenderer> sprite;
        engine::Ref<engine::TextLabel> label;
        float alpha = 1;  ///< the opacity it started with
    };
    std::vector<Faded> faded_;
    engine::Vector3 startScale_;
    float elapsed_ = 0;
};

}  // namespace tankrank
