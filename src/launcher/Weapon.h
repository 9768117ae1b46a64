#pragma once
// A keyboard-or-mouse gun: the input button "Fire1" fires a shot and a muzzle flash from
// `Firepoint`, and every frame a line is drawn from the gun along its up, reflected at whatever
// it hits, for at most `_maxIterations` reflections of `_maxDistance` units each.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace engine {
class LineRenderer;
}

namespace tankrank {

class Weapon : public engine::Component {
    ENGINE_COMPONENT(Weapon, engine::Component)
public:
    int _maxIterations = 3;                   ///< most reflections drawn
    float _maxDistance = 10;                  ///< units of each cast
    int _count = 0;                           ///< reflections drawn this frame
    engine::Ref<engine::LineRenderer> _line;  ///< on this object, found when it wakes
    engine::Ref<engine::GameObject> Firepoint;
    engine::Ref<engine::GameObject> BulletPrefab;  ///< removed 10 s after each shot
    engine::Ref<engine::GameObject> FirePrefab;    ///< removed 0.3 s after each shot

    void Shoot();
    /// Draws the line on from `position` along `direction` (unit): each hit, while reflections
    /// are left, adds the hit point and goes on along the reflection, starting one full length of
    /// it beyond the hit; a miss ends the line at the full distance. True when something was hit
    /// and reflected. A direction of zero length casts nothing, so the count never runs past
    /// `_maxIterations`.
    bool RayCast(engine::Vector2 position, engine::Vector2 direction);

    void Awake() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
