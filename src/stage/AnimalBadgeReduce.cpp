/*
 * Forwards a signed badge change to the current stage controller when a handler calls
 * DecreaseBadge.
 */
#include "stage/AnimalBadgeReduce.h"

#include "platform/core/Reflector.h"
#include "stage/SimpleGame.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(AnimalBadgeReduce)

void AnimalBadgeReduce::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("_reducedValue", _reducedValue);
    r.Operation("DecreaseBadge", &AnimalBadgeReduce::DecreaseBadge);
}

void AnimalBadgeReduce::DecreaseBadge() {
    // With _reducedValue at -3 the stage receives -3; without a stage nothing happens.
    if (SimpleGame::Instance) SimpleGame::Instance->UpdateBadgeCount(_reducedValue);
}

}  // namespace tankrank
