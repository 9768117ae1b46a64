#pragma once
// Creates objects from a fixed array of templates on request, at a local position.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

#include <vector>

namespace tankrank {

class SpawnManager : public engine::Component {
    ENGINE_COMPONENT(SpawnManager, engine::Component)
public:
    std::vector<engine::Ref<engine::GameObject>> _prefabs;

    /// A copy of entry `index` at local position (pos.x, pos.y, 0); an index out of range is logged.
    void Spawn(int index, engine::Vector2 pos);

    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
