/*
 * Creates a copy of a chosen template on request and places it by local position; a bad request is
 * logged and creates nothing.
 */
#include "stage/SpawnManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(SpawnManager)

void SpawnManager::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("_prefabs", _prefabs);
}

void SpawnManager::Spawn(int index, engine::Vector2 pos) {
    // With three templates, indices 0 to 2 pass. The range tests come first because the last test
    // reads the slot, and an empty slot is refused as well.
    if (index < 0 || index >= int(_prefabs.size()) || !_prefabs[size_t(index)]) {
        engine::Log::Warning("SpawnManager: no template at index {}", index);
        return;
    }
    engine::GameObject* go = engine::Instantiate(*_prefabs[size_t(index)]);
    if (go) go->transform.localPosition = engine::Vector3(pos.x, pos.y, 0);
}

}  // namespace tankrank
