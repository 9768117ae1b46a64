#pragma once
// Draws a sprite at its object's position, rotation and scale. World size = the sprite's pixel size
// / pixelsPerUnit x the object's scale; the sprite's pivot sits on the position. The drawn colour is
// `color` x the material's colour (when there is a material).
#include "platform/core/Color.h"
#include "platform/render/WorldRenderer.h"

#include <memory>

namespace engine {

class Sprite;
class Material;

class SpriteRenderer : public WorldRenderer {
    ENGINE_COMPONENT(SpriteRenderer, WorldRenderer)
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    /// The object mirrors its picture now and then (a patrolling tank turning round): in software
    /// the other side's picture is made ahead, so the first turn rasterises nothing. Set in code.
    bool turnsRound = false;
    std::shared_ptr<Material> material;

    [[nodiscard]] Color drawnColor() const;
    [[nodiscard]] bool GetBounds(Vector2& min, Vector2& max) const override;
    void Draw(Renderer& renderer, const Camera& camera) override;
    void Reflect(Reflector& r) override;
};

}  // namespace engine
