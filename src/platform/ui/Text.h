#pragma once
// A UTF-8 label (Chinese included) laid out inside its rectangle: size in canvas units, colour,
// alignment, word wrapping, bold, line spacing and an optional drop shadow. It does not take
// pointer events unless raycastTarget is set.
//
// A label that must stay in its box (a name, a count) sets minFontSize and/or ellipsis: a line
// wider than the rectangle is drawn smaller, down to minFontSize, and what is still too wide is
// cut and ends in "…". The text itself is left as it is; only what is drawn changes.
#include "platform/render/TextAnchor.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace engine {

class Text : public Graphic {
    ENGINE_COMPONENT(Text, Graphic)
public:
    Text() {
        raycastTarget = false;
        color = Color::black();
    }

    std::string text;
    int fontSize = 36;  ///< canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool bold = false;
    float lineSpacing = 1;
    /// A shadow two units below-right of the text; alpha 0 = none.
    Color shadowColor = Color::clear();
    /// Above 0 (and below fontSize): a line too wide for the rectangle shrinks, to this at most.
    int minFontSize = 0;
    /// A line still too wide ends in "…" where it has to be cut.
    bool ellipsis = false;

    /// What a line of `text` is drawn as in a box `width` canvas units wide.
    struct Fitted {
        int fontSize = 0;
        std::string text;
    };
    [[nodiscard]] static Fitted Fit(const std::string& text, int fontSize, int minFontSize, bool ellipsis, bool bold,
                                    float width);

    void Reflect(Reflector& r) override;
    /// Bindable: a button can set a label.
    void SetText(const std::string& value) { text = value; }
    void Draw(DrawContext& ctx) override;

    /// Size of the laid-out text in canvas units; `width` > 0 wraps at that width.
    [[nodiscard]] Vector2 PreferredSize(float width = 0) const;

private:
    /// The last fit, kept while the text, sizes and width stay the same.
    Fitted fitted_;
    std::string fittedFor_;
    float fittedWidth_ = -1;
    int fittedSize_ = 0;
};

}  // namespace engine
