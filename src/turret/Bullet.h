#pragma once
// A projectile: flies along its own up, ends after its range or when it leaves every camera's
// view, and on each trigger contact applies the behaviour of its definition's BulletType. Ending
// only disables it (OnDestroy, velocity zero): removing the object is what OnDestroy is bound to.
// The enemy tank's shot uses the same component without Initialize: its definition and start
// point are the template's, and it moves by its thrust alone.
//
// A rebounding bullet (ReflectBullet) flies with a solid collider from the start, so that the
// physics engine meets an obstacle's surface where the aim line does instead of letting the shot
// sink through a thin or slanted block before it turns solid.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "turret/BulletData.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace tankrank {

class Bullet : public engine::Component {
    ENGINE_COMPONENT(Bullet, engine::Component)
public:
    /// Opens the quick-time event for a plain hit on a tank and later answers `done` once with
    /// whether the player tapped in time. One slot, not a broadcast: the stage interface's window
    /// fills it while it exists (two listeners would resolve one hit twice). While it is empty a
    /// plain hit is logged and counted as a miss.
    using QuickTimeRequest = std::function<void(std::function<void(bool success)> done)>;
    static void SetQuickTimeWindow(QuickTimeRequest request) { quickTimeWindow_ = std::move(request); }

    std::shared_ptr<BulletData> bulletData;
    float acceleration = 0;                         ///< force along up in every physics step
    std::vector<float> multiplier;                  ///< damage factors of a successful quick-time event
    engine::Ref<engine::GameObject> _trailLineObj;  ///< the definition's trail template
    float splashRange = 0;
    engine::Ref<engine::SpriteRenderer> bulletSprite;  ///< found when created
    engine::Vector2 startPosition;
    float conquaredDistance = 0;             ///< straight-line distance from startPosition
    engine::Ref<engine::Rigidbody2D> rb2d;   ///< found when created
    bool bulletOutOfbound = false;           ///< end at the next frame
    engine::HandlerList<> OnHit;             ///< every contact, and the end of flight
    engine::HandlerList<> OnDestroyed;       ///< whenever the bullet is disabled ("OnDestroy" in content)
    engine::HandlerList<> OnExplosionRange;  ///< every contact of an explosive bullet

    /// Called by the turret right after creating the bullet.
    void Initialize(std::shared_ptr<BulletData> data);
    /// One element of `multiplier`, drawn uniformly; 1 when the list is empty.
    [[nodiscard]] float GetRandomFloat() const;
    /// The end of the shot: raises OnDestroy, stops the bullet and ends the aiming darkness; the
    /// object stays.
    void DisableObject();

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnBecameInvisible() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    /// A rebounding bullet is solid: its contacts with solid obstacles arrive here and follow the
    /// same rules; after the rebound its sprite turns to its new flight.
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void Reflect(engine::Reflector& r) override;

private:
    static inline QuickTimeRequest quickTimeWindow_;
    /// The contact rules of the bullet's type, for a contact that began with `other`.
    void Contact(engine::Collider2D& other);
    /// Turns the bullet (and its sprite) to face its velocity.
    void FaceFlight();
    void Explode(int damage);
};

}  // namespace tankrank
