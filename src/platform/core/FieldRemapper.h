#pragma once
// Cloning a tree: points every reference and binding inside the copies at the copied objects
// (references to objects outside the tree keep their target).
#include "platform/core/FieldType.h"
#include "platform/core/RemapContext.h"

namespace engine {

class FieldRemapper {
public:
    static void RemapObject(void* record, const FieldType& type, RemapContext& ctx);
    template <class T>
    static void RemapObject(T& v, RemapContext& ctx) {
        RemapObject(detail::SlotOf(v), kFieldType<T>, ctx);
    }
    static void RemapValue(void* slot, const FieldType& type, RemapContext& ctx);
};

}  // namespace engine
