/*
 * Exposes one stage entry for a counter-attacking tank to the reflector: its label, shared
 * definition and position.
 */
#include "stage/EnemyAdvanceComp.h"

#include "platform/core/Reflector.h"
#include "stage/EnemyAdvanceSO.h"

namespace tankrank {

void EnemyAdvanceComp::Reflect(engine::Reflector& r) {
    r.Field("_name", _name);
    r.Field("_enemyAdSO", _enemyAdSO);
    r.Field("position", position);
}

}  // namespace tankrank
