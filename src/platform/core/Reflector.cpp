/*
 * Builds a type's description by running its reflect function with a visitor that records field
 * names and kinds and leaves the values untouched. Fields arrive through that visitor, while
 * operations are written straight to the TypeInfo by the Reflector.
 */
#include "platform/core/Reflector.h"

#include "platform/core/Log.h"

namespace engine {
namespace {

// Optional and plain text share one name, so a description does not tell them apart.
const char* KindName(const FieldType& type) {
    switch (type.kind) {
        case FieldKind::Bool: return "bool";
        case FieldKind::Enum: return "enum";
        case FieldKind::Integer: return "int";
        case FieldKind::Float: return "float";
        case FieldKind::Text:
        case FieldKind::OptionalText: return "text";
        case FieldKind::Vector2: return "vector2";
        case FieldKind::Vector3: return "vector3";
        case FieldKind::Color: return "color";
        case FieldKind::List: return "list";
        case FieldKind::Ref: return "ref";
        case FieldKind::Asset: return "asset";
        case FieldKind::Handlers: return "handlers";
        case FieldKind::Record: return "record";
    }
    // Reached only if kind holds a value outside the cases above.
    return "record";
}

/// Lists each field with its kind; the operations are added by Reflector::Operation itself.
class Describer final : public FieldVisitor {
public:
    explicit Describer(TypeInfo& info) : info_(info) {}
    void Visit(const char* name, void*, const FieldType& type) override {
        info_.fields.push_back({name, KindName(type)});
    }

private:
    TypeInfo& info_;
};

}  // namespace

void Reflector::Describe(TypeInfo& info, void* record, const FieldType& type) {
    Describer describer(info);
    Reflector r(ReflectMode::Describe, describer);
    // Must be set before reflect runs: in Describe mode, each Operation call dereferences this
    // pointer to store its overload.
    r.describe = &info;
    type.reflect(record, r);
}

namespace detail {
void ReportWrongArguments() { Log::Error("bound operation called with arguments of the wrong kind"); }
}  // namespace detail

}  // namespace engine
