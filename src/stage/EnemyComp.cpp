/*
 * Exposes one stage entry for a patrol tank to the reflector: its label, shared definition and
 * position.
 */
#include "stage/EnemyComp.h"

#include "platform/core/Reflector.h"
#include "stage/EnemyScriptableObject.h"

namespace tankrank {

void EnemyComp::Reflect(engine::Reflector& r) {
    r.Field("_name", _name);
    r.Field("_enemySO", _enemySO);
    r.Field("position", position);
}

}  // namespace tankrank
