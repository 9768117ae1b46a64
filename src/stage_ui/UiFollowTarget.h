#pragma once
// Keeps a UI element on a scene object: every frame its anchored position takes the x and y of
// the followed object's local position.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace tankrank {

class UiFollowTarget : public engine::Component {
    ENGINE_COMPONENT(UiFollowTarget, engine::Component)
public:
    engine::Ref<engine::GameObject> objectFollow;
    engine::Ref<engine::RectTransform> rectTranform;  ///< own rectangle, taken when created

    void Awake() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
