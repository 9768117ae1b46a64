#pragma once
// The launcher's ammunition modes: one button per mode, index-aligned with `ammo`. When it starts
// each button is tinted with its mode's colour and made to select that mode; mode 0 is selected.
// Selecting a mode tints the mode's projectile template (later copies show the tint), copies the
// mode's values here and hands the template and its impulse to the launcher.
#include "launcher/AmmoType.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class Rigidbody2D;
}  // namespace engine

namespace tankrank {

class AmmoScriptableObject;
class PlayerInputController;

class Ammo_Selector : public engine::Component {
    ENGINE_COMPONENT(Ammo_Selector, engine::Component)
public:
    std::vector<engine::Ref<engine::Button>> launcherMode;    ///< one button per mode
    std::vector<std::shared_ptr<AmmoScriptableObject>> ammo;  ///< the modes, by button index
    engine::Ref<engine::GameObject> bullet;                   ///< the current projectile template
    float ammoSpeed = 0;
    float ammoDamage = 0;
    float impactField = 0;
    AmmoType ammoType = AmmoType::Basic;
    engine::Vector2 lastVelocity;
    engine::Ref<engine::Rigidbody2D> rigidbody2D;
    engine::Ref<PlayerInputController> playerController;  ///< found when the selector starts

    /// Selects mode `index`; an index without a mode is ignored (logged).
    void ChangeLauncherMode(int index);
    /// A copy of the current projectile template at the scene origin, without speed.
    void Shoot(int index);

    void Start() override;
    void Reflect(engine::Reflector& r) override;

private:
    std::vector<engine::Connection> modeClicks_;  ///< one per bound mode button
};

}  // namespace tankrank
