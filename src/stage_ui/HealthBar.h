#pragma once
// A small bar over a tank that shows its health. Bind SetFraction to the health's OnHealthChange:
// the fill drains quickly to the new fraction, and a pale trail behind it follows after a short
// pause, so the size of each hit stays visible for a moment. The fill turns from fullColor to
// lowColor as the health falls. Fractions are shown clamped to 0 … 1.
//
// Layout: `fill` and `trail` are children drawn with a 1 x 1 unit sprite; the bar is `width`
// world units long, centred on this object, and empties towards its left end.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace tankrank {

class HealthBar : public engine::Component {
    ENGINE_COMPONENT(HealthBar, engine::Component)
public:
    HealthBar() = default;
    HealthBar(const HealthBar& o)
        : Component(o),
          fill(o.fill),
          trail(o.trail),
          width(o.width),
          drainPerSecond(o.drainPerSecond),
          trailDelay(o.trailDelay),
          fullColor(o.fullColor),
          lowColor(o.lowColor),
          target(o.target),
          shown(o.shown),
          trailShown(o.trailShown) {}

    engine::Ref<engine::GameObject> fill;   ///< the coloured part
    engine::Ref<engine::GameObject> trail;  ///< optional: the part that lags behind
    float width = 1.1f;                     ///< world units at full health
    float drainPerSecond = 2.5f;            ///< fractions per second of game time, for the fill
    float trailDelay = 0.35f;               ///< seconds the trail waits before following
    engine::Color fullColor = engine::Color(0.35f, 0.85f, 0.3f, 1);
    engine::Color lowColor = engine::Color(0.95f, 0.25f, 0.2f, 1);

    float target = 1;      ///< the fraction last set
    float shown = 1;       ///< the fill's fraction now
    float trailShown = 1;  ///< the trail's fraction now

    /// The new health fraction (health / full health).
    void SetFraction(float fraction);

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Place(engine::GameObject* part, float fraction) const;
    float trailWait_ = 0;
};

}  // namespace tankrank
