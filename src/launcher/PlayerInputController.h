#pragma once
// The launcher: its joystick turns the head ("turretHead") towards the drag direction and shows
// the aim line; lifting the finger fires a copy of the current projectile from the muzzle
// ("FirePos1") with an impulse along the muzzle's up, or against it when the launcher is mirrored
// (horizontal scale 0 or less). Unset parts are found by those names when it wakes.
//
// The aim line is recomputed every frame from the muzzle along the firing direction: at most
// `reflections` casts within `maxLength` units in all, bending at objects tagged "Wall" and ending
// at any other hit (the construction of the turret's aim line).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit2D.h"

namespace engine {
class LineRenderer;
}

namespace tankrank {

class PlayerInputController : public engine::Component {
    ENGINE_COMPONENT(PlayerInputController, engine::Component)
public:
    struct Ray2D {
        engine::Vector2 origin;
        engine::Vector2 direction;  ///< unit
    };

    float rotateSpeed = 100;                    ///< interpolation factor of one aim step, clamped to 0..1
    float bulletSpeed = 100;                    ///< impulse of a shot
    engine::Ref<engine::GameObject> handPos;    ///< the turning head, "turretHead"
    engine::Ref<engine::GameObject> firePos1;   ///< the muzzle, "FirePos1"
    engine::Ref<engine::GameObject> bullet;     ///< projectile template to fire
    int reflections = 0;                        ///< most casts of the aim line
    float maxLength = 0;                        ///< units shared by all its segments
    engine::Ref<engine::LineRenderer> rayLine;  ///< on the head
    /// Layers the aim line's casts can hit.
    engine::LayerMask layerMask{engine::Physics2D::DefaultRaycastLayers};
    Ray2D ray;
    engine::RaycastHit2D raycastHit;

    /// Turns the head so that its rotation is atan2(−y, x) degrees (called as Aim(dir.y, dir.x):
    /// the head's up follows the drag), then shows the aim line.
    void Aim(float x, float y);
    /// Hides the aim line and fires the current projectile.
    void Shoot();
    /// Shows or hides the aim line and starts it at the muzzle.
    void RayLine(bool rendered);
    /// Sets the projectile template and the impulse of a shot.
    void GetAmmo(engine::GameObject* ammo, float ammoSpeed);
    /// The unit direction a shot leaves the muzzle in.
    [[nodiscard]] engine::Vector2 FireDirection() const;
    /// Rebuilds the aim line from the current placement.
    void RecomputeLine();

    void Awake() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
