#include "enemy/StarRowLayout.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"

#include <vector>

ENGINE_REGISTER_COMPONENT(StarRowLayout)

void StarRowLayout::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("spacing", spacing);
}

void StarRowLayout::LateUpdate() {
    std::vector<engine::Transform*> row;
    for (engine::Transform* c : transform().children())
        if (!c->gameObject().destroyPending()) row.push_back(c);
    const float start = -0.5f * spacing * float(row.size() > 0 ? row.size() - 1 : 0);
    for (size_t i = 0; i < row.size(); ++i) {
        row[i]->localPosition.x = start + spacing * float(i);
        row[i]->localPosition.y = 0;
    }
}
