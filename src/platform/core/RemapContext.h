#pragma once
// Cloning: old object → its copy, for everything inside the copied tree.
#include "platform/core/Object.h"

#include <unordered_map>

namespace engine {

struct RemapContext {
    std::unordered_map<const Object*, Object*> map;
    template <class T>
    [[nodiscard]] T* Map(T* p) const {
        if (!p) return p;
        auto it = map.find(static_cast<const Object*>(p));
        return it == map.end() ? p : dynamic_cast<T*>(it->second);
    }
};

}  // namespace engine
