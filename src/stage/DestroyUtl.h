#pragma once
// Operations for the handler lists of destructible objects (OnDead, OnHealthEmpty, OnHit of
// Damagable, buttons): remove the object, report to the stage controller, consume the selected
// ammunition, and the destruction effect of a tank (camera shake and screen flash).
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tankrank {

class SpawnButtonManager;

class DestroyUtl : public engine::Component {
    ENGINE_COMPONENT(DestroyUtl, engine::Component)
public:
    engine::Ref<SpawnButtonManager> _spawnButtonManager;  ///< the ammunition bar, found at start

    void DestroyHelper();
    void UpdateTankCount();
    void UpdateShootingCount();
    void OnAnimalHitFail();
    void RemoveBullet();
    /// A shake, and the screen flash from 0.8 opacity (raised through DestroyFlashRequested).
    void TankDestroyEffect();

    /// Raised with the flash's starting opacity when a tank's destruction flashes the screen;
    /// the stage interface's flash listens.
    static inline engine::Event<float> DestroyFlashRequested;

    void Start() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
