#pragma once
// A component of a registered type on an object, found through the type registry's descriptions
// instead of dynamic_cast (which compares type names): the layout pass asks this thousands of
// times a frame.
#include "platform/core/GameObject.h"

namespace engine {

template <class T>
[[nodiscard]] T* FindComponent(const GameObject& go) {
    const TypeInfo& wanted = T::StaticType();
    for (auto& c : go.components())
        if (!c->destroyPending() && c->GetTypeInfo().IsA(wanted)) return static_cast<T*>(c.get());
    return nullptr;
}

}  // namespace engine
