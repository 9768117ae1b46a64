#pragma once
// Base of everything drawn in world space (sprites, lines, world text). The Renderer draws the
// enabled ones on active objects for each camera, in ascending sortingOrder, then by depth (larger
// z further away, drawn first), then in creation order; and tells the object's components when it
// comes into or goes out of every camera's view (OnBecameVisible / OnBecameInvisible).
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Renderer;

class WorldRenderer : public Component {
    ENGINE_COMPONENT(WorldRenderer, Component)
public:
    WorldRenderer();
    WorldRenderer(const WorldRenderer& o);
    ~WorldRenderer() override;

    int sortingOrder = 0;

    /// Seen by at least one camera at the last frame's check.
    [[nodiscard]] bool isVisible() const { return visible_; }
    /// World-space bounding box; false when there is nothing to draw.
    [[nodiscard]] virtual bool GetBounds(Vector2& min, Vector2& max) const;
    /// Draws into the renderer's current target as seen by `camera`.
    virtual void Draw(Renderer& renderer, const Camera& camera);

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    /// The renderers enabled on active objects of the current engine, in creation order: kept up
    /// to date on enable and disable, so that a frame does not search every component for them.
    [[nodiscard]] static const std::vector<WorldRenderer*>& enabledRenderers();

    /// Creation order, for stable sorting.
    [[nodiscard]] uint64_t serial() const { return serial_; }

private:
    friend class Renderer;
    bool visible_ = false;
    // The bounds found by the renderer's visibility check, kept for the drawing that follows it in
    // the same frame (Renderer::Render), when nothing ran in between.
    bool hasBounds_ = false;
    uint64_t boundsPass_ = 0;
    Vector2 boundsMin_, boundsMax_;
    float z_ = 0;  ///< world z at that check
    uint64_t serial_;
    Renderer* listedIn_ = nullptr;  ///< the renderer whose list holds this one while enabled
};

}  // namespace engine
