#pragma once
// The scene dimmer: while the player aims, the shared material of the stage's sprites darkens by
// 0.01 per frame down to 0.5, and brightens back to 1 otherwise.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>

namespace engine {
class Material;
}

namespace tankrank {

class ToogleDarkness : public engine::Component {
    ENGINE_COMPONENT(ToogleDarkness, engine::Component)
public:
    /// The dimmer of the current scene: the last one created.
    static inline engine::Ref<ToogleDarkness> Instance;

    std::shared_ptr<engine::Material> _material;
    bool isPressed = false;  ///< the scene is to be dark
    float alphaValue = 1;    ///< brightness, 0.5 to 1

    void ToggleToDark() { isPressed = true; }
    void ToggleToLight() { isPressed = false; }
    /// Full brightness at once, the material included (the stage is ending).
    void Brighten();

    void Awake() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
