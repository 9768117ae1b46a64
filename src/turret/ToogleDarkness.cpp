/*
 * Fades a shared material between full and half brightness, moving alphaValue one step per Update
 * in the direction isPressed gives.
 */
#include "turret/ToogleDarkness.h"

#include "platform/core/Reflector.h"
#include "platform/render/Material.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(ToogleDarkness)

void ToogleDarkness::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("_material", _material);
    r.Field("isPressed", isPressed);
    r.Field("alphaValue", alphaValue);
    r.Operation("ToggleToDark", &ToogleDarkness::ToggleToDark);
    r.Operation("ToggleToLight", &ToogleDarkness::ToggleToLight);
}

void ToogleDarkness::Awake() { Instance = this; }

// Clears isPressed too, since otherwise the next Update would step back down to 0.99.
void ToogleDarkness::Brighten() {
    isPressed = false;
    alphaValue = 1;
    if (_material) _material->color = engine::Color(1, 1, 1, 1);
}

void ToogleDarkness::Update() {
    // Per frame, not per second: 50 frames from full brightness to the darkest level.
    if (isPressed) {
        alphaValue -= 0.01f;
        if (alphaValue < 0.5f) alphaValue = 0.5f;
    } else {
        alphaValue += 0.01f;
        if (alphaValue > 1) alphaValue = 1;
    }
    // The level goes into red, green and blue while alpha stays 1, so the colour darkens without
    // becoming transparent.
    if (_material) _material->color = engine::Color(alphaValue, alphaValue, alphaValue, 1);
}

}  // namespace tankrank
