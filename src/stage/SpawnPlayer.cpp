/*
 * Creates one instance of the assigned prefab at (0, -7.5, 0) in Start, keeping the prefab's own
 * local rotation; an unset prefab spawns nothing.
 */
#include "stage/SpawnPlayer.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflector.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(SpawnPlayer)

void SpawnPlayer::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("_playerPrefab", _playerPrefab);
}

void SpawnPlayer::Start() {
    if (_playerPrefab)
        engine::Instantiate(*_playerPrefab, engine::Vector3(0, -7.5f, 0), _playerPrefab->transform.localRotation);
}

}  // namespace tankrank
