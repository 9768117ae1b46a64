#pragma once
// Base of the UI elements that draw (Image, Text). Holds the colour and whether the element takes
// pointer events (raycastTarget); an element with raycastTarget on is what the event system hits.
// Selectables tint it (pressed, disabled) and toggles fade their check mark through `tint`, a
// run-time multiplier that is not part of the element's data.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/Affine2.h"
#include "platform/ui/Rect.h"

// Named only: a UI type's users need not see SDL (the sources that draw include it).
struct SDL_FRect;

namespace engine {

class Renderer;

class Graphic : public Component {
    ENGINE_COMPONENT(Graphic, Component)
public:
    Color color = Color::white();
    bool raycastTarget = true;

    void Reflect(Reflector& r) override;

    /// What a graphic needs to draw itself: its local rectangle and the map to screen pixels.
    struct DrawContext {
        Renderer& renderer;
        Affine2 toScreen;  ///< local → screen (y up)
        Rect rect;         ///< local rectangle
        float screenHeight;

        /// The rectangle in window pixels (top-left origin), unrotated, and its rotation in degrees.
        [[nodiscard]] SDL_FRect WindowRect(const Rect& local) const;
        [[nodiscard]] SDL_FRect WindowRect() const;
        [[nodiscard]] float angle() const { return toScreen.Angle(); }
        /// Screen pixels per local unit (vertical).
        [[nodiscard]] float pixelScale() const { return toScreen.Scale().y; }
        /// A local point as a window pixel.
        [[nodiscard]] Vector2 ToWindow(Vector2 local) const;
    };
    virtual void Draw(DrawContext&) {}

    /// color × tint: what is drawn.
    [[nodiscard]] Color drawColor() const { return color * tint; }
    Color tint = Color::white();
};

}  // namespace engine
