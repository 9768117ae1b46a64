#pragma once
// A UTF-8 label (Chinese included) laid out inside its rectangle: size in canvas units, colour,
// alignment, word wrapping, bold, line spacing and an optional drop shadow. It does not take
// pointer events unless raycastTarget is set.
#include "platform/render/TextAnchor.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace engine {

class Text : public Graphic {
    ENGINE_COMPONENT(Text, Graphic)
public:
    Text() { raycastTarget = false; color = Color::black(); }

    std::string text;
    int fontSize = 36;  ///< canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool bold = false;
    float lineSpacing = 1;
    /// A shadow two units below-right of the text; alpha 0 = none.
    Color shadowColor = Color::clear();

    void Reflect(Reflector& r) override;
    /// Bindable: a button can set a label.
    void SetText(const std::string& value) { text = value; }
    void Draw(DrawContext& ctx) override;

    /// Size of the laid-out text in canvas units; `width` > 0 wraps at that width.
    [[nodiscard]] Vector2 PreferredSize(float width = 0) const;
};

}  // namespace engine
