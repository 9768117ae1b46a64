#pragma once
// Writes reflected fields as JSON (the scene dump), in the form the reader takes back.
#include "platform/core/FieldType.h"
#include "platform/core/Json.h"
#include "platform/core/WriteContext.h"

namespace engine {

class FieldWriter {
public:
    /// The fields of a reflectable value (component, asset, nested record) as one object.
    static Json WriteObject(void* record, const FieldType& type, WriteContext& ctx);
    template <class T>
    static Json WriteObject(T& v, WriteContext& ctx) {
        return WriteObject(detail::SlotOf(v), kFieldType<T>, ctx);
    }

    /// One field's value.
    static Json WriteValue(const void* slot, const FieldType& type, WriteContext& ctx);
    template <class T>
    static Json WriteValue(const T& v, WriteContext& ctx) {
        return WriteValue(detail::SlotOf(const_cast<T&>(v)), kFieldType<T>, ctx);
    }
};

}  // namespace engine
