/*
 * Counts the children that stay, then spreads them evenly around local x = 0, so the row recentres
 * itself as markers come and go.
 */
#include "enemy/StarRowLayout.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"

ENGINE_REGISTER_COMPONENT(StarRowLayout)

void StarRowLayout::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("spacing", spacing);
}

void StarRowLayout::LateUpdate() {
    // Two passes over the children, so that a frame of layout allocates nothing.
    int count = 0;
    for (engine::Transform* c : transform().children()) count += !c->gameObject().destroyPending();
    // Three children at spacing 0.3 land at -0.3, 0 and 0.3; a single one lands at 0.
    const float start = -0.5f * spacing * float(count > 0 ? count - 1 : 0);
    int i = 0;
    for (engine::Transform* c : transform().children()) {
        if (c->gameObject().destroyPending()) continue;
        c->localPosition.x = start + spacing * float(i++);
        c->localPosition.y = 0;
    }
}
