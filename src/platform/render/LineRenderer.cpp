/*
 * Keeps a list of points and strokes them as one line. GetBounds and Draw both read the points
 * through WorldPoint, so the box tested against a camera's view and the line drawn for it agree on
 * local or world space. With fewer than two points there are no bounds and nothing is drawn.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(LineRenderer)

void LineRenderer::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("positions", positions);
    r.Field("width", width);
    r.Field("color", color);
    r.Field("useWorldSpace", useWorldSpace);
    r.Field("loop", loop);
    r.Field("material", material);
}

void LineRenderer::SetPositionCount(int n) {
    n = std::max(0, n);
    Vector3 fill = positions.empty() ? Vector3{} : positions.back();
    // With points A, B and n = 4 the list becomes A, B, B, B; with n = 1 only A is left.
    positions.resize(size_t(n), fill);
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer '{}': point {} is outside its {} points", name(), index, positionCount());
        return;
    }
    positions[size_t(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions[size_t(index)];
}

Vector3 LineRenderer::WorldPoint(int i) const {
    return useWorldSpace ? positions[size_t(i)] : transform().TransformPoint(positions[size_t(i)]);
}

bool LineRenderer::GetBounds(Vector2& min, Vector2& max) const {
    if (positions.size() < 2) return false;
    // The box starts inside out, so the first point sets both corners.
    min = {1e30f, 1e30f};
    max = {-1e30f, -1e30f};
    for (int i = 0; i < positionCount(); ++i) {
        Vector3 p = WorldPoint(i);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    float h = width * 0.5f;
    min -= Vector2{h, h};
    max += Vector2{h, h};
    return true;
}

void LineRenderer::Draw(Renderer& renderer, const Camera& camera) {
    if (positions.size() < 2) return;
    std::vector<Vector2>& pts = screenPoints_;  // kept between frames: drawing allocates nothing
    pts.clear();
    float H = float(camera.pixelHeight());
    for (int i = 0; i < positionCount(); ++i) {
        Vector3 s = camera.WorldToScreenPoint(WorldPoint(i));
        // Screen points count y upwards, the renderer downwards: at height 1280, y = 200 becomes
        // 1080.
        pts.push_back({s.x, H - s.y});
    }
    Color c = material ? color * material->color : color;
    // The width never falls below one pixel: 0.1 units at 5 pixels per unit would be 0.5.
    renderer.DrawPolyline(pts, std::max(1.0f, width * camera.pixelsPerUnit()), c, loop);
}

}  // namespace engine
