/*
 * Fills reflected C++ fields from JSON values, reporting faults to a ReadContext and carrying on
 * with the rest. ReadObject has a record's reflect function offer its fields to a JsonFieldReader,
 * which hands those present in the JSON to ReadValue; ReadValue switches on the field's kind and
 * recurses for lists and records. The context's location is shared by the whole descent, so code
 * that extends it puts it back afterwards. References to objects by path are queued in the
 * context's fixups, which hold raw pointers to the context and to the fields: both must stay where
 * they are until the fixups have run.
 */
#include "platform/core/FieldReader.h"

#include "platform/core/AssetSource.h"
#include "platform/core/Color.h"
#include "platform/core/DataAsset.h"
#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Reflector.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {
namespace {

// Tells template and data asset paths from object paths by their ending; ".json" alone, with no
// name before it, does not count.
bool IsTemplatePath(std::string_view s) { return s.size() > 5 && s.substr(s.size() - 5) == ".json"; }

/// Collects the fields a record declares, reading each that the object has.
class JsonFieldReader final : public FieldVisitor {
public:
    // Keeps references only, so the JSON object and the context must outlive the reader.
    JsonFieldReader(const Json& in, ReadContext& ctx) : in_(in), ctx_(ctx) {}

    // Called by a record's reflect function for a field it declares. A field missing from the JSON
    // keeps the value it already had, which is how defaults survive.
    void Visit(const char* name, void* slot, const FieldType& type) override {
        visited.emplace_back(name);
        auto it = in_.find(name);
        if (it == in_.end()) return;
        // Saved before the name is appended and restored after the read, so that the next field's
        // faults are not reported under this one's path.
        std::string saved = ctx_.location;
        ctx_.location += "/";
        ctx_.location += name;
        FieldReader::ReadValue(*it, slot, type, ctx_);
        ctx_.location = std::move(saved);
    }

    // Names declared by the record, whether or not the JSON has them; ReadObject reports the keys
    // that are not among them.
    std::vector<std::string> visited;

private:
    const Json& in_;
    ReadContext& ctx_;
};

/// Stores the low `size` bytes of an in-range integer into a field of that width.
void StoreInteger(void* slot, unsigned size, uint64_t bits) {
    // Signed values arrive as their two's complement bits, so cutting them to the width keeps the
    // value: -1 for a 2-byte field is cut to 0xffff, which reads back as -1. The caller has
    // already checked the range.
    switch (size) {
        case 1: {
            auto x = uint8_t(bits);
            std::memcpy(slot, &x, 1);
            return;
        }
        case 2: {
            auto x = uint16_t(bits);
            std::memcpy(slot, &x, 2);
            return;
        }
        case 4: {
            auto x = uint32_t(bits);
            std::memcpy(slot, &x, 4);
            return;
        }
        // Writes eight bytes whatever the size says, so a field that gets here must be eight bytes
        // wide.
        default: std::memcpy(slot, &bits, 8); return;
    }
}

/// Reads a fixed argument: a bool, number or text, or {"object": path} / {"template": path} /
/// {"asset": path}.
bool ReadArgument(const Json& j, PersistentCall& call, size_t index, HandlerListBase& list, ReadContext& ctx) {
    // The JSON spelling picks the kind: 1 becomes an int, 1.0 a float. False is returned only
    // after a problem has been reported, and the caller then drops the binding.
    if (j.is_boolean()) call.argument = Value(j.get<bool>());
    else if (j.is_number_integer()) call.argument = Value(int(j.get<int64_t>()));
    else if (j.is_number_float()) call.argument = Value(j.get<float>());
    else if (j.is_string()) call.argument = Value(j.get<std::string>());
    else if (j.is_object() && j.size() == 1 && j.begin().value().is_string()) {
        std::string kind = j.begin().key();
        std::string path = j.begin().value().get<std::string>();
        std::string where = ctx.location + "/argument";
        std::string err;
        if (kind == "template") {
            GameObject* t = AssetSource::LoadTemplate(path, err);
            if (!t) return ctx.Problem(where, err), false;
            // The argument refers to the template through a Ref, while an asset below is held by a
            // shared pointer in `keep`.
            ObjectValue o;
            o.ref = Ref<Object>(t);
            call.argument = Value(o);
        } else if (kind == "asset") {
            // A data asset is recognised by its path ending; other paths are loaded as the base
            // Asset type, because a fixed argument has no declared type to ask for.
            std::shared_ptr<Asset> a = IsTemplatePath(path)
                                           ? std::shared_ptr<Asset>(AssetSource::LoadDataAsset(path, err))
                                           : AssetSource::LoadAsset(path, typeid(Asset), err);
            if (!a) return ctx.Problem(where, err), false;
            ObjectValue o;
            o.keep = a;
            call.argument = Value(o);
        } else if (kind == "object") {
            // The object may not be built yet. The empty ObjectValue marks the argument as
            // present, so that ReadHandlerList does not check the raised values against the
            // operation's parameters.
            call.argument = Value(ObjectValue{});
            ReadContext* c = &ctx;
            HandlerListBase* l = &list;
            // Path and location are copied because the fixup runs after this call has returned and
            // the context's location has moved on.
            ctx.fixups.push_back([c, l, index, path, where] {
                GameObject* go = c->resolveObject ? c->resolveObject(path) : nullptr;
                if (!go) return c->Problem(where, "reference '" + path + "' does not resolve");
                ObjectValue o;
                o.ref = Ref<Object>(go);
                if (index < l->persistent.size()) l->persistent[index].argument = Value(o);
            });
        } else {
            return ctx.Problem(where, "unknown argument kind '" + kind + "'"), false;
        }
    } else {
        return ctx.Problem(ctx.location + "/argument", "expected a bool, number, text or {\"object\": path}"), false;
    }
    return true;
}

// Reads the bindings of a handler list. A faulty binding is reported and left out, and reading
// goes on with the next one.
void ReadHandlerList(const Json& j, HandlerListBase& list, ReadContext& ctx) {
    // Content replaces the bindings already in the list, even when the JSON turns out not to be a
    // list.
    list.persistent.clear();
    if (!j.is_array())
        return ctx.Problem(ctx.location, "expected a list of bindings, found " + detail::DescribeJsonType(j));
    std::string base = ctx.location;
    for (size_t i = 0; i < j.size(); ++i) {
        ctx.location = base + "/" + std::to_string(i);
        const Json& b = j[i];
        if (!b.is_object() || !b.contains("target") || !b.contains("component") || !b.contains("operation") ||
            !b["target"].is_string() || !b["component"].is_string() || !b["operation"].is_string()) {
            ctx.Problem(ctx.location, "a binding needs \"target\", \"component\" and \"operation\" texts");
            continue;
        }
        // An unknown key is reported, but the binding is still read.
        for (auto it = b.begin(); it != b.end(); ++it)
            if (it.key() != "target" && it.key() != "component" && it.key() != "operation" && it.key() != "argument")
                ctx.Problem(ctx.location + "/" + it.key(), "unknown field '" + it.key() + "'");
        PersistentCall call;
        call.targetPath = b["target"].get<std::string>();
        call.component = b["component"].get<std::string>();
        call.operation = b["operation"].get<std::string>();
        // The position this binding takes if it is accepted. It can differ from i, since refused
        // entries are not stored: if entry 0 is refused, entry 1 is stored at 0 but still reported
        // as "/1".
        size_t index = list.persistent.size();
        if (b.contains("argument") && !ReadArgument(b["argument"], call, index, list, ctx)) continue;
        std::string problem;
        const std::vector<ValueKind> raised = list.RaisedKinds();
        // A null result means that the operation does not fit; `problem` then carries the text
        // reported below.
        const OperationInfo* op = HandlerListBase::ResolveOperation(call, raised.size(), &problem);
        if (op && !call.argument && !op->params.empty()) {
            // The raised values go to the operation: they must fit its parameters.
            for (size_t k = 0; k < op->params.size() && k < raised.size(); ++k) {
                // Int, Float and Bool stand in for one another, so a list raising Int can drive an
                // operation that takes Float. Other kinds must match exactly.
                const ValueKind want = op->params[k], have = raised[k];
                const auto numeric = [](ValueKind x) {
                    return x == ValueKind::Int || x == ValueKind::Float || x == ValueKind::Bool;
                };
                if (want != have && !(numeric(want) && numeric(have))) {
                    problem = call.component + "." + call.operation + " takes " + KindName(want) +
                              " but the list raises " + KindName(have);
                    op = nullptr;
                    break;
                }
            }
        }
        if (!op) {
            ctx.Problem(ctx.location, problem);
            continue;
        }
        call.resolved = op;
        // The call is moved from here, so the path and component for the fixup are read back from
        // the stored copy.
        list.persistent.push_back(std::move(call));
        ReadContext* c = &ctx;
        HandlerListBase* l = &list;
        std::string where = ctx.location + "/target";
        std::string path = list.persistent.back().targetPath;
        std::string comp = list.persistent.back().component;
        // Captures the index, not a pointer to the binding, because later push_backs may
        // reallocate the vector. The list itself is captured by address and must not move.
        ctx.fixups.push_back([c, l, index, where, path, comp] {
            GameObject* go = c->resolveObject ? c->resolveObject(path) : nullptr;
            if (!go) return c->Problem(where, "reference '" + path + "' does not resolve");
            // "GameObject" names the object itself, so there is no component to look for. When a
            // check fails, the binding stays in the list without a target.
            if (comp != "GameObject" && !go->GetComponent(comp))
                return c->Problem(where, "object '" + path + "' has no " + comp);
            l->persistent[index].target = go;
        });
    }
    ctx.location = base;
}

// Reads integers and enumerations alike. On a fault the field keeps its old value.
void ReadInteger(const Json& j, void* slot, const FieldType& type, ReadContext& ctx) {
    auto wrong = [&](const char* expected) {
        ctx.Problem(ctx.location, std::string("expected ") + expected + ", found " + detail::DescribeJsonType(j));
    };
    if (type.kind == FieldKind::Enum) {
        // Enumerations are written by name or by number; a number outside the enumeration is a
        // fault.
        const EnumTable* names = EnumNames::Find(*type.type);
        if (j.is_string() && names) {
            // A name is looked up in the enumeration's table and stored as its number. Without a
            // table, text falls through to the "an integer" fault below.
            if (auto n = names->ValueOf(j.get<std::string>())) StoreInteger(slot, type.size, uint64_t(int64_t(*n)));
            else
                ctx.Problem(ctx.location, "unknown " + names->typeName + " '" + j.get<std::string>() +
                                              "' (expected one of " + names->Describe() + ")");
            return;
        }
        if (names && j.is_number_integer() && !names->Has(j.get<int64_t>())) {
            ctx.Problem(ctx.location, std::to_string(j.get<int64_t>()) + " is not a " + names->typeName +
                                          " (expected one of " + names->Describe() + ")");
            return;
        }
        if (names && !j.is_number()) return wrong("a name or an integer");
    }
    // Range-checked into the field's type: 1e18 for an int is a fault, never a wrap.
    const unsigned bits = type.size * 8u;
    // Shifting the 64-bit limit right narrows it to the field's width: for a signed 1-byte field
    // the shift is 56, which gives -128 here and 127 for `hi`.
    const int64_t lo = type.isSigned ? std::numeric_limits<int64_t>::min() >> (64 - bits) : 0;
    // An unsigned 2-byte field gets (1 << 16) - 1 = 65535. Eight bytes need their own case, since
    // shifting a 64-bit value by 64 is undefined.
    const int64_t hi = type.isSigned    ? std::numeric_limits<int64_t>::max() >> (64 - bits)
                       : type.size == 8 ? std::numeric_limits<int64_t>::max()
                                        : int64_t((uint64_t(1) << bits) - 1);
    if (!j.is_number()) return wrong("an integer");
    // Tested first because is_number_integer is also true for unsigned numbers. Comparing as
    // uint64_t keeps a value above the int64_t maximum from turning negative and passing the
    // check.
    if (j.is_number_unsigned()) {
        const auto u = j.get<uint64_t>();
        if (u > uint64_t(hi)) return wrong("an integer in range");
        return StoreInteger(slot, type.size, u);
    }
    if (j.is_number_integer()) {
        const auto n = j.get<int64_t>();
        if (n < lo || n > hi) return wrong("an integer in range");
        return StoreInteger(slot, type.size, uint64_t(n));
    }
    const double d = j.get<double>();
    // A number written with a fraction part is accepted when it is whole: 3.0 is stored as 3, 2.5
    // is refused.
    if (d != std::trunc(d)) return wrong("an integer");
    if (!(d >= double(lo) && d <= double(hi))) return wrong("an integer in range");
    StoreInteger(slot, type.size, uint64_t(int64_t(d)));
}

// Points a reference field at a template at once, or at an object of the same content through a
// fixup.
void ReadRef(const Json& j, void* slot, const FieldType& type, ReadContext& ctx) {
    // Cleared first, so null, a wrong type or a path that does not resolve leaves the reference
    // empty instead of keeping an old target.
    type.retarget(slot, nullptr);
    if (j.is_null()) return;
    if (!j.is_string())
        return ctx.Problem(ctx.location, std::string("expected an object path or template path, found ") +
                                             detail::DescribeJsonType(j));
    std::string path = j.get<std::string>();
    std::string where = ctx.location;
    ReadContext* c = &ctx;
    // Held by address in the fixup, so the FieldType must outlive the read.
    const FieldType* t = &type;
    // Shared by both branches, so a template and an object go through the same binding and the
    // same check for what the field wants.
    auto assign = [slot, t, c, where, path](GameObject* go) {
        if (!go) {
            c->Problem(where, "reference '" + path + "' does not resolve");
            return;
        }
        if (!t->bind(slot, go)) c->Problem(where, "object '" + path + "' has no " + t->targetName());
    };
    // A template comes from its own file and can be loaded now; an object path has to wait until
    // the objects exist.
    if (IsTemplatePath(path)) {
        std::string err;
        GameObject* tmpl = AssetSource::LoadTemplate(path, err);
        if (!tmpl) ctx.Problem(where, err);
        else assign(tmpl);
    } else {
        ctx.fixups.push_back([c, path, assign]() { assign(c->resolveObject ? c->resolveObject(path) : nullptr); });
    }
}

void ReadAsset(const Json& j, void* slot, const FieldType& type, ReadContext& ctx) {
    // Cleared first, as in ReadRef: a failed load leaves the field empty.
    type.setAsset(slot, nullptr);
    if (j.is_null()) return;
    if (!j.is_string())
        return ctx.Problem(ctx.location, std::string("expected an asset path, found ") + detail::DescribeJsonType(j));
    std::string err;
    std::shared_ptr<Object> obj;
    // The field's type decides the loader here, not the path's ending as in ReadArgument.
    if (type.dataAsset) obj = AssetSource::LoadDataAsset(j.get<std::string>(), err);
    else obj = AssetSource::LoadAsset(j.get<std::string>(), std::type_index(*type.type), err);
    if (!obj) return ctx.Problem(ctx.location, err);
    if (!type.setAsset(slot, obj))
        ctx.Problem(ctx.location, "asset '" + j.get<std::string>() + "' is not of the expected type");
}

void ReadColor(const Json& j, Color& v, ReadContext& ctx) {
    auto wrong = [&](const char* expected) {
        ctx.Problem(ctx.location, std::string("expected ") + expected + ", found " + detail::DescribeJsonType(j));
    };
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // The search starts at character 1 because the leading '#' is no hex digit; it is tested
        // on its own below.
        const bool hex = s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if ((s.size() == 7 || s.size() == 9) && hex) {
            if (s[0] == '#') {
                // With nine characters the last two digits are alpha: "#ff800080" gives colour
                // 0xff8000 after the shift and alpha 0x80 / 255, about 0.5.
                unsigned long x = std::strtoul(s.c_str() + 1, nullptr, 16);
                if (s.size() == 7) v = Color::Hex(unsigned(x));
                else v = Color::Hex(unsigned(x >> 8), float(x & 0xff) / 255.f);
                return;
            }
        }
        return wrong("a colour '#rrggbb', '#rrggbbaa' or [r, g, b, a]");
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return wrong("a colour [r, g, b, a]");
    // Alpha stays 1 when only three numbers are given. The colour is assigned after the loop, so a
    // bad component leaves the field untouched.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return wrong("a colour [r, g, b, a]");
        c[i] = j[i].get<float>();
    }
    v = Color(c[0], c[1], c[2], c[3]);
}

/// Vector2 and Vector3 take two or three numbers alike (a 2D point may carry its z).
bool ReadVector(const Json& j, float (&c)[3], ReadContext& ctx) {
    auto wrong = [&](const char* expected) {
        ctx.Problem(ctx.location, std::string("expected ") + expected + ", found " + detail::DescribeJsonType(j));
        return false;
    };
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return wrong("an array of numbers");
    for (size_t i = 0; i < j.size() && i < 3; ++i) {
        if (!j[i].is_number()) return wrong("an array of numbers");
        // Checked as a double, before narrowing to float, and reported under the element's own
        // index.
        if (!detail::UsableContentNumber(j[i].get<double>())) {
            ctx.Problem(ctx.location + "/" + std::to_string(i),
                        std::string("expected ") + detail::kContentNumberRange + ", found " + j[i].dump());
            return false;
        }
        // May leave `c` half filled when a later element fails; callers use it only if the result
        // is true.
        c[i] = j[i].get<float>();
    }
    return true;
}

}  // namespace

void FieldReader::ReadObject(const Json& j, void* record, const FieldType& type, ReadContext& ctx,
                             std::initializer_list<const char*> ignore) {
    if (!j.is_object()) {
        ctx.Problem(ctx.location, "expected an object, found " + detail::DescribeJsonType(j));
        return;
    }
    JsonFieldReader reader(j, ctx);
    // The reader receives the fields through Visit, while `r.read` gives the reflect function the
    // context itself.
    Reflector r(ReflectMode::Read, reader);
    r.read = &ctx;
    type.reflect(record, r);
    // Catches misspelt keys, which would otherwise go unnoticed because the field just keeps its
    // default. The fields already read stay as they are.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        bool known = false;
        for (const char* ig : ignore) known = known || key == ig;
        for (const auto& n : reader.visited) known = known || key == n;
        if (!known) ctx.Problem(ctx.location + "/" + key, "unknown field '" + key + "'");
    }
}

// Scalars, texts, vectors and colours keep their old value on a fault; references, assets and
// handler lists are emptied first.
void FieldReader::ReadValue(const Json& j, void* slot, const FieldType& type, ReadContext& ctx) {
    auto wrong = [&](const char* expected) {
        ctx.Problem(ctx.location, std::string("expected ") + expected + ", found " + detail::DescribeJsonType(j));
    };
    switch (type.kind) {
        case FieldKind::Bool: {
            bool& v = *static_cast<bool*>(slot);
            if (j.is_boolean()) v = j.get<bool>();
            else if (j.is_number_integer()) v = j.get<int64_t>() != 0;
            else wrong("a bool");
            return;
        }
        case FieldKind::Integer:
        case FieldKind::Enum: return ReadInteger(j, slot, type, ctx);
        case FieldKind::Float: {
            if (!j.is_number()) return wrong("a number");
            const double d = j.get<double>();
            if (!detail::UsableContentNumber(d))
                return ctx.Problem(ctx.location,
                                   std::string("expected ") + detail::kContentNumberRange + ", found " + j.dump());
            // The size tells float from double, as both share one kind.
            if (type.size == sizeof(float)) *static_cast<float*>(slot) = float(d);
            else *static_cast<double*>(slot) = d;
            return;
        }
        case FieldKind::Text:
            if (j.is_string()) *static_cast<std::string*>(slot) = j.get<std::string>();
            else wrong("a text");
            return;
        case FieldKind::OptionalText: {
            auto& v = *static_cast<std::optional<std::string>*>(slot);
            if (j.is_null()) v.reset();
            else if (j.is_string()) v = j.get<std::string>();
            else wrong("a text or null");
            return;
        }
        case FieldKind::Vector2: {
            float c[3] = {0, 0, 0};
            // A third number is checked like the others, then dropped.
            if (ReadVector(j, c, ctx)) *static_cast<Vector2*>(slot) = Vector2(c[0], c[1]);
            return;
        }
        case FieldKind::Vector3: {
            float c[3] = {0, 0, 0};
            // With two numbers z stays 0.
            if (ReadVector(j, c, ctx)) *static_cast<Vector3*>(slot) = Vector3(c[0], c[1], c[2]);
            return;
        }
        case FieldKind::Color: return ReadColor(j, *static_cast<Color*>(slot), ctx);
        case FieldKind::List: {
            if (!j.is_array()) return wrong("a list");
            // Sized once, before any element is read, because fixups queued by the elements keep
            // pointers to their slots and a later resize could move them.
            type.resize(slot, j.size());
            std::string base = ctx.location;
            for (size_t i = 0; i < j.size(); ++i) {
                ctx.location = base + "/" + std::to_string(i);
                ReadValue(j[i], type.at(slot, i), *type.element, ctx);
            }
            ctx.location = base;
            return;
        }
        case FieldKind::Ref: return ReadRef(j, slot, type, ctx);
        case FieldKind::Asset: return ReadAsset(j, slot, type, ctx);
        case FieldKind::Handlers: return ReadHandlerList(j, *static_cast<HandlerListBase*>(slot), ctx);
        case FieldKind::Record: return ReadObject(j, slot, type, ctx);
    }
}

}  // namespace engine
