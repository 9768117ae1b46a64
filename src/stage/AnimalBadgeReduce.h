#pragma once
// The badge penalty of a hit animal: adds _reducedValue (negative takes badges away) to the stage.
#include "platform/core/Component.h"

namespace tankrank {

class AnimalBadgeReduce : public engine::Component {
    ENGINE_COMPONENT(AnimalBadgeReduce, engine::Component)
public:
    int _reducedValue = 0;

    void DecreaseBadge();

    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
