/*
 * Keeps enabled world renderers in their Renderer's list, sorted by serial. Serials come from one
 * rising counter at construction, so list order is creation order and a binary search finds an
 * entry or its place. OnEnable inserts; OnDisable and the destructor remove through listedIn_.
 */
#include "platform/render/WorldRenderer.h"

#include "platform/core/Reflector.h"
#include "platform/render/Renderer.h"

#include <algorithm>

namespace engine {
namespace {
uint64_t nextSerial = 1;

const std::vector<WorldRenderer*>& Enabled() {
    static const std::vector<WorldRenderer*> none;
    Renderer* r = Renderer::Current();
    return r ? r->enabledWorldRenderers() : none;
}

// Does nothing when r is not listed: the search may stop at another entry, so the pointer is
// compared before erasing.
void Unlist(Renderer* in, WorldRenderer* r) {
    if (!in) return;
    auto& list = in->enabledWorldRenderers();
    auto it = std::lower_bound(list.begin(), list.end(), r, [](const WorldRenderer* a, const WorldRenderer* b) {
        return a->serial() < b->serial();
    });
    if (it != list.end() && *it == r) list.erase(it);
}
}  // namespace

ENGINE_REGISTER_COMPONENT(WorldRenderer)

WorldRenderer::WorldRenderer() : serial_(nextSerial++) {}
// A copy takes its own serial, since two equal ones would break the search, and starts unlisted.
WorldRenderer::WorldRenderer(const WorldRenderer& o)
    : Component(o), sortingOrder(o.sortingOrder), serial_(nextSerial++) {}
WorldRenderer::~WorldRenderer() { Unlist(listedIn_, this); }

bool WorldRenderer::GetBounds(Vector2&, Vector2&) const { return false; }
void WorldRenderer::Draw(Renderer&, const Camera&) {}

void WorldRenderer::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("sortingOrder", sortingOrder);
}

const std::vector<WorldRenderer*>& WorldRenderer::enabledRenderers() { return Enabled(); }

void WorldRenderer::OnEnable() {
    if (!listedIn_) listedIn_ = Renderer::Of(*this);
    if (!listedIn_) return;
    auto& list = listedIn_->enabledWorldRenderers();
    auto it = std::lower_bound(list.begin(), list.end(), this, [](const WorldRenderer* a, const WorldRenderer* b) {
        return a->serial() < b->serial();
    });
    if (it == list.end() || *it != this) list.insert(it, this);
}

// A hidden renderer is out of view without a notice: its object may be on its way out.
void WorldRenderer::OnDisable() {
    visible_ = false;
    Unlist(listedIn_, this);
    // Lets the next OnEnable look up its renderer afresh and leaves the destructor nothing to
    // remove.
    listedIn_ = nullptr;
}

}  // namespace engine
