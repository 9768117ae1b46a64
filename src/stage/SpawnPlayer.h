#pragma once
// Places the player's tank assembly at (0, −7.5) when the stage starts.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace tankrank {

class SpawnPlayer : public engine::Component {
    ENGINE_COMPONENT(SpawnPlayer, engine::Component)
public:
    engine::Ref<engine::GameObject> _playerPrefab;

    void Start() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
