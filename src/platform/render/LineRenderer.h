#pragma once
// A polyline through world points (or points in the object's space when useWorldSpace is off),
// `width` world units wide. Disabling the component hides the line; its points stay.
#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/WorldRenderer.h"

#include <memory>
#include <vector>

namespace engine {

class Material;

class LineRenderer : public WorldRenderer {
    ENGINE_COMPONENT(LineRenderer, WorldRenderer)
public:
    std::vector<Vector3> positions;
    float width = 0.1f;
    Color color = Color::white();
    bool useWorldSpace = true;
    bool loop = false;
    std::shared_ptr<Material> material;

    [[nodiscard]] int positionCount() const { return int(positions.size()); }
    /// Grows with copies of the last point (or the origin), or drops points from the end.
    void SetPositionCount(int n);
    void SetPosition(int index, Vector3 p);
    [[nodiscard]] Vector3 GetPosition(int index) const;
    /// Copied into the kept list (its room reused: a line set every frame allocates nothing).
    void SetPositions(const std::vector<Vector3>& points) { positions = points; }
    void SetPositions(std::vector<Vector3>&& points) { positions = std::move(points); }

    [[nodiscard]] bool GetBounds(Vector2& min, Vector2& max) const override;
    void Draw(Renderer& renderer, const Camera& camera) override;
    void Reflect(Reflector& r) override;

private:
    [[nodiscard]] Vector3 WorldPoint(int i) const;
    std::vector<Vector2> screenPoints_;  ///< the points in screen pixels, while drawing
};

}  // namespace engine
