#pragma once
// One turret of the player tank: creates a bullet at each barrel per accepted shot, runs the
// reload (only while the stage is in progress) and charges the stage one shot when it ends.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Ref.h"
#include "turret/TurretData.h"

#include <memory>
#include <vector>

namespace engine {
class Collider2D;
}

namespace tankrank {

class Turret : public engine::Component {
    ENGINE_COMPONENT(Turret, engine::Component)
public:
    /// Barrel anchors that turn with the head; one bullet leaves each per shot (two in double fire).
    std::vector<engine::Ref<engine::GameObject>> turretBarrels;
    std::shared_ptr<TurretData> turretData;
    bool canShoot = true;  ///< false while reloading
    /// Colliders of this object and all its ancestors, filled when created; bullets never touch them.
    std::vector<engine::Ref<engine::Collider2D>> tankColliders;
    float currentDelay = 0;  ///< reload seconds still to run (game time)
    engine::HandlerList<> OnShoot;
    engine::HandlerList<> OnCantShoot;
    /// Raised with false when a shot starts the reload.
    engine::Event<bool> OnCountDown;

    /// One fire request: refused without a definition (logged) or while reloading.
    void Shoot();
    void SetBulletData(std::shared_ptr<BulletData> bulletdata);
    /// The collision layer a bullet of `data` flies on: "TankOnlyBullet" for a single-fired
    /// tank-only round, "PlayerBullet" for other single-fired rounds, the template's own layer in
    /// double fire.
    [[nodiscard]] static int BulletLayer(const BulletData& data, const engine::GameObject& bulletPrefab);

    void Awake() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    /// Creates one bullet at the barrel, initialised with `data`; null without a template.
    engine::GameObject* FireBullet(engine::GameObject& barrel, const std::shared_ptr<BulletData>& data);
    /// A double-fire volley: every bullet of it, and its pauses, follow the definition it was
    /// fired with, even when the selection changes meanwhile (a spent round leaves the bar at
    /// the first bullet).
    engine::Routine ShootDoubleBulletsWithDelay(std::shared_ptr<BulletData> volley);
};

}  // namespace tankrank
