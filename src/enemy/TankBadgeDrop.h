#pragma once
// The row of badge markers over an enemy tank, drawn from its definition when it starts: one red
// star per redConvertValue badges, then one yellow star per remaining badge. At the tank's
// destruction a handler list of the template calls SetBadgeDrop (patrol tank) or SetBadgeDropAd
// (counter-attacking tank), which adds the tank's badges to the stage.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <memory>
#include <vector>

namespace tankrank {

class EnemyScriptableObject;
class EnemyAdvanceSO;
class TankRankBadge;

class TankBadgeDrop : public engine::Component {
    ENGINE_COMPONENT(TankBadgeDrop, engine::Component)
public:
    std::shared_ptr<EnemyScriptableObject> _enemySO;  ///< patrol-tank definition, set by the spawner
    std::shared_ptr<EnemyAdvanceSO> _enemyAdvanceSO;  ///< counter-attack definition, set by the spawner
    engine::Ref<engine::GameObject> rankIcon;         ///< marker template carrying a TankRankBadge
    engine::Ref<engine::GameObject> _starHolder;      ///< parent of the markers, in creation order
    std::vector<engine::Ref<TankRankBadge>> _badges;  ///< red markers since the last clearing
    int redConvertValue = 4;                          ///< badges per red marker

    /// Clears the row and draws it for `arg` badges (none for 0 or less).
    void DrawRankIcon(int arg);
    /// Removes every marker (at the end of the frame, as all removals).
    void ClearHeart();
    void CreateredBadge();
    void CreateYellowBadge();
    void SetTankData(std::shared_ptr<EnemyScriptableObject> data);
    void SetAdTankData(std::shared_ptr<EnemyAdvanceSO> data);
    /// UpdateBadgeCount(badgeDrop of _enemySO) on the stage controller.
    void SetBadgeDrop();
    /// UpdateBadgeCount(tank_badge of _enemyAdvanceSO) on the stage controller.
    void SetBadgeDropAd();

    void Start() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
