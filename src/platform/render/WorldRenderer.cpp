#include "platform/render/WorldRenderer.h"

#include "platform/core/Reflector.h"

namespace engine {
namespace {
uint64_t nextSerial = 1;
}

ENGINE_REGISTER_COMPONENT(WorldRenderer)

WorldRenderer::WorldRenderer() : serial_(nextSerial++) {}
WorldRenderer::WorldRenderer(const WorldRenderer& o) : Component(o), sortingOrder(o.sortingOrder), serial_(nextSerial++) {}
WorldRenderer::~WorldRenderer() = default;

bool WorldRenderer::GetBounds(Vector2&, Vector2&) const { return false; }
void WorldRenderer::Draw(Renderer&, const Camera&) {}

void WorldRenderer::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("sortingOrder", sortingOrder);
}

// A hidden renderer is out of view without a notice: its object may be on its way out.
void WorldRenderer::OnDisable() { visible_ = false; }

}  // namespace engine
