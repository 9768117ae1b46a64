#pragma once
// Reads reflected fields from JSON (scenes, templates, data assets): checks every value against
// its field's kind and range, names each fault by file and JSON pointer, and leaves references
// to objects of the same file as fixups to run once the whole file is built.
#include "platform/core/FieldType.h"
#include "platform/core/Json.h"
#include "platform/core/ReadContext.h"

#include <initializer_list>

namespace engine {

class FieldReader {
public:
    /// Reads a reflectable value (component, asset, nested record) from a JSON object; reports
    /// members that the type does not declare, other than those in `ignore`.
    static void ReadObject(const Json& j, void* record, const FieldType& type, ReadContext& ctx,
                           std::initializer_list<const char*> ignore = {});
    template <class T>
    static void ReadObject(const Json& j, T& v, ReadContext& ctx, std::initializer_list<const char*> ignore = {}) {
        ReadObject(j, detail::SlotOf(v), kFieldType<T>, ctx, ignore);
    }

    /// Reads one value into the field at `slot`.
    static void ReadValue(const Json& j, void* slot, const FieldType& type, ReadContext& ctx);
    template <class T>
    static void ReadValue(const Json& j, T& v, ReadContext& ctx) {
        ReadValue(j, detail::SlotOf(v), kFieldType<T>, ctx);
    }
};

}  // namespace engine
