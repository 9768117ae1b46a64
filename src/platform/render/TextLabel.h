#pragma once
// Text in world space (floating damage numbers, labels in a scene): UTF-8, Chinese included.
// `characterSize` is the height of a line in world units; the anchor places the text block
// relative to the object's position (MiddleCenter: centred on it).
#include "platform/core/Color.h"
#include "platform/render/TextAnchor.h"
#include "platform/render/WorldRenderer.h"

#include <string>

namespace engine {

class TextLabel : public WorldRenderer {
    ENGINE_COMPONENT(TextLabel, WorldRenderer)
public:
    std::string text;
    Color color = Color::white();
    float characterSize = 0.5f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool bold = false;
    /// Wrap width in world units; 0: lines only at '\n'.
    float wrapWidth = 0;

    /// Sets the text (the usual property name).
    void SetText(std::string t) { text = std::move(t); }

    [[nodiscard]] bool GetBounds(Vector2& min, Vector2& max) const override;
    void Draw(Renderer& renderer, const Camera& camera) override;
    void Reflect(Reflector& r) override;

private:
    /// Block size and offset of its top-left corner from the position, in world units.
    void Layout(float unitsPerPixel, int pixelSize, Vector2& size, Vector2& topLeft) const;
};

}  // namespace engine
