#pragma once
// A stand-alone spawner: at start, one tank per definition of _enemyList, at the template's own
// position and unrotated, dressed with the definition's picture, speed and health. It gives no
// badge data and changes no stage counter.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <memory>
#include <vector>

namespace tankrank {

class EnemyScriptableObject;

class Enemy : public engine::Component {
    ENGINE_COMPONENT(Enemy, engine::Component)
public:
    engine::Ref<engine::GameObject> _enemyPrefab;
    std::vector<std::shared_ptr<EnemyScriptableObject>> _enemyList;

    void Start() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
