#pragma once
// A picture (or, without a sprite, a flat colour panel with optional rounded corners and outline)
// filling its rectangle. `type` Filled draws a radial-360 pie of fillAmount (0..1), starting at
// fillOrigin and running clockwise or counter-clockwise: the countdown rings.
#include "platform/ui/Graphic.h"

#include <memory>
#include <vector>

namespace engine {

class Sprite;

class Image : public Graphic {
    ENGINE_COMPONENT(Image, Graphic)
public:
    enum class Type { Simple = 0, Filled = 1 };
    /// Where a radial fill starts (as the engines we follow number them).
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    std::shared_ptr<Sprite> sprite;
    Type imageType = Type::Simple;  /// ("type" names the component in scene files)
    float fillAmount = 1;
    bool fillClockwise = true;
    Origin360 fillOrigin = Origin360::Top;
    /// Keep the sprite's proportions, centred in the rectangle.
    bool preserveAspect = false;
    /// Canvas units; rounds the corners of a flat panel (no sprite).
    float cornerRadius = 0;
    /// Canvas units; a border of outlineColor around a flat panel (0 = none).
    float outlineWidth = 0;
    Color outlineColor = Color::black();

    void Reflect(Reflector& r) override;
    void Draw(DrawContext& ctx) override;

    /// The outline of the filled pie in local space (centre first, then the rim in fill order).
    [[nodiscard]] static std::vector<Vector2> RadialOutline(const Rect& rect, float fillAmount, bool clockwise,
                                                            Origin360 origin);
};

}  // namespace engine
