#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/ui/FindComponent.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ContentSizeFitter)

void ContentSizeFitter::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("horizontalFit", horizontalFit);
    r.Field("verticalFit", verticalFit);
}

Vector2 ContentSizeFitter::PreferredSizeOf(const GameObject& go, float width) {
    if (auto* group = FindComponent<LayoutGroup>(go)) {
        std::vector<RectTransform*> mine;
        LayoutGroup::CollectChildren(go.transform, mine);
        return group->PreferredSize(width, mine);
    }
    if (auto* text = FindComponent<Text>(go)) return text->PreferredSize(width);
    if (auto* rt = FindComponent<RectTransform>(go)) return rt->sizeDelta;
    return {};
}

}  // namespace engine
