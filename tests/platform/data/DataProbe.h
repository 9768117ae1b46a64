#pragma once
// A component with a value, a size and an object reference, for the loading tests.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

class DataProbe : public engine::Component {
    ENGINE_COMPONENT(DataProbe, engine::Component)
public:
    int value = 0;
    engine::Vector2 size;
    engine::Ref<engine::GameObject> other;
    void Reflect(engine::Reflector& r) override;
};
