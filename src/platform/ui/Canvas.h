#pragma once
// The root of a screen-space user interface. Its children are drawn after the world, in child
// order (later children on top, children over their parent); canvases among themselves by
// sortingOrder (higher on top). The scaler maps canvas units to pixels so that a layout made for
// referenceResolution fits any screen: the scale follows the width (matchWidthOrHeight 0), the
// height (1) or a blend in between (logarithmic, so 0.5 treats shrinking and growing alike).
//
// A window wider than a tablet (see Screen::interfaceArea) keeps a canvas to the centred column;
// a canvas that spreadsWhenWide instead covers the whole window at the scale of a portrait screen
// of the window's height (height ÷ the reference height), so that what is anchored to its sides
// sits in the bands beside the field.
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Affine2.h"
#include "platform/ui/Rect.h"

namespace engine {

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas, Component)
public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;
    bool spreadWhenWide = false;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Pixels per canvas unit on the current screen.
    [[nodiscard]] float scaleFactor() const;
    /// True unless another canvas is above it (a nested canvas is laid out as a plain element).
    [[nodiscard]] bool isRootCanvas() const;
    /// The part of the screen (screen space) the canvas lays out in.
    [[nodiscard]] Rect layoutArea() const;
    /// The canvas rectangle (canvas units, centred on its area) and its map to screen pixels.
    void ScreenPlacement(Affine2& toScreen, Rect& rect) const;

    /// The scale for a screen of w x h pixels.
    [[nodiscard]] static float ScaleFor(float w, float h, Vector2 reference, float match);
};

}  // namespace engine
