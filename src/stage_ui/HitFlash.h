#pragma once
// Makes a hit visible on the object that took it. Flash() tints the object's sprite (and the
// sprites of the objects in alsoTint, such as a turret) with `tint` and shows `spark` (a hit
// sprite, a child kept inactive) for `duration` real seconds, so the flash shows the same in slow
// motion. Wreck() leaves the sprites darkened by `wreckTint` for good: bind it to the hit that
// empties the health, so a tank that waits to explode reads as knocked out.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace tankrank {

class HitFlash : public engine::Component {
    ENGINE_COMPONENT(HitFlash, engine::Component)
public:
    HitFlash() = default;
    HitFlash(const HitFlash& o)
        : Component(o),
          tint(o.tint),
          wreckTint(o.wreckTint),
          duration(o.duration),
          spark(o.spark),
          alsoTint(o.alsoTint) {}

    engine::Color tint = engine::Color(1, 0.45f, 0.4f, 1);
    engine::Color wreckTint = engine::Color(0.42f, 0.42f, 0.42f, 1);
    float duration = 0.12f;  ///< real seconds
    engine::Ref<engine::GameObject> spark;
    std::vector<engine::Ref<engine::GameObject>> alsoTint;

    /// One short flash; a flash during a flash starts it again.
    void Flash();
    /// Darkens the sprites for good (and flashes once).
    void Wreck();
    /// Real seconds the current flash still lasts (0: none).
    [[nodiscard]] float remaining() const { return remaining_; }

    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    /// The sprites tinted, with the colour each has when not flashing.
    struct Tinted {
        engine::Ref<engine::SpriteRenderer> sprite;
        engine::Color rest;
    };
    void Gather();
    void Apply(bool flashing);
    std::vector<Tinted> tinted_;
    bool gathered_ = false;
    float remaining_ = 0;
};

}  // namespace tankrank
