#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/ui/FindComponent.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <deque>
#include <vector>

namespace engine {

ENGINE_REGISTER_COMPONENT(ContentSizeFitter)

void ContentSizeFitter::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("horizontalFit", horizontalFit);
    r.Field("verticalFit", verticalFit);
}

Vector2 ContentSizeFitter::PreferredSizeOf(const GameObject& go, float width) {
    if (auto* group = FindComponent<LayoutGroup>(go)) {
        // A group's preferred size asks its children's, so the lists nest: one kept list per
        // depth (a deque, whose elements stay put as it grows), so a steady layout allocates nothing.
        static std::deque<std::vector<RectTransform*>> lists;
        static size_t depth = 0;
        if (lists.size() <= depth) lists.emplace_back();
        std::vector<RectTransform*>& mine = lists[depth];
        LayoutGroup::CollectChildren(go.transform, mine);
        ++depth;
        struct Leave {
            ~Leave() { --depth; }
        } leave;
        return group->PreferredSize(width, mine);
    }
    if (auto* text = FindComponent<Text>(go)) return text->PreferredSize(width);
    if (auto* rt = FindComponent<RectTransform>(go)) return rt->sizeDelta;
    return {};
}

}  // namespace engine
