/*
 * Turns a reflected record into a JSON tree by mutual recursion. WriteObject lets the record's own
 * Reflect hand its fields to a visitor, the visitor stores what WriteValue returns under the
 * field's name, and WriteValue goes back to itself for list elements and to WriteObject for nested
 * records. References and assets become path strings and are not followed, so two objects that
 * refer to each other cannot make the recursion endless. One WriteContext is passed down the whole
 * tree and supplies the paths of game objects.
 */
#include "platform/core/FieldWriter.h"

#include "platform/core/Asset.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Reflector.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace engine {
namespace {

// Lives for one WriteObject call and keeps references to that call's output and context. A name
// visited twice keeps the later value, since the entry is assigned.
class JsonFieldWriter final : public FieldVisitor {
public:
    JsonFieldWriter(Json& out, WriteContext& ctx) : out_(out), ctx_(ctx) {}
    void Visit(const char* name, void* slot, const FieldType& type) override {
        out_[name] = FieldWriter::WriteValue(slot, type, ctx_);
    }

private:
    Json& out_;
    WriteContext& ctx_;
};

// Gives an empty string for null and for an object that is not an Asset, so a caller that must
// tell "unset" apart tests for null first.
std::string AssetPathOf(const Object* asset) {
    if (auto* a = dynamic_cast<const Asset*>(asset)) return a->assetPath;
    return {};
}

/// An integer field of any width, as the JSON number of its own signedness.
Json WriteInteger(const void* slot, const FieldType& type) {
    // Size and signedness choose the type to read: the byte 0xFF is -1 when signed and 255 when
    // not. Copying the bytes avoids reading the field through a pointer to a type other than its
    // declared one.
    if (type.isSigned) {
        switch (type.size) {
            case 1: {
                int8_t x;
                std::memcpy(&x, slot, 1);
                return Json(int64_t(x));
            }
            case 2: {
                int16_t x;
                std::memcpy(&x, slot, 2);
                return Json(int64_t(x));
            }
            case 4: {
                int32_t x;
                std::memcpy(&x, slot, 4);
                return Json(int64_t(x));
            }
            default: {
                int64_t x;
                std::memcpy(&x, slot, 8);
                return Json(x);
            }
        }
    }
    switch (type.size) {
        case 1: {
            uint8_t x;
            std::memcpy(&x, slot, 1);
            return Json(uint64_t(x));
        }
        case 2: {
            uint16_t x;
            std::memcpy(&x, slot, 2);
            return Json(uint64_t(x));
        }
        case 4: {
            uint32_t x;
            std::memcpy(&x, slot, 4);
            return Json(uint64_t(x));
        }
        default: {
            uint64_t x;
            std::memcpy(&x, slot, 8);
            return Json(x);
        }
    }
}

/// A fixed argument of a binding, in the form the reader takes.
Json WriteArgument(const Value& v, WriteContext& ctx) {
    switch (KindOf(v)) {
        case ValueKind::None: return nullptr;
        case ValueKind::Bool: return std::get<bool>(v);
        case ValueKind::Int: return std::get<int>(v);
        case ValueKind::Float: return std::get<float>(v);
        case ValueKind::String: return std::get<std::string>(v);
        case ValueKind::Object: {
            const ObjectValue& o = std::get<ObjectValue>(v);
            Object* obj = o.get();
            if (!obj) return nullptr;
            // Tested before the cast below, so a kept object is written as an asset whatever its
            // type. Of the rest only a game object has a written form; a component, for one,
            // becomes null.
            if (o.keep) return Json{{"asset", AssetPathOf(obj)}};
            if (auto* go = dynamic_cast<GameObject*>(obj)) return Json{{"object", ctx.pathOf(go)}};
            return nullptr;
        }
        case ValueKind::Vector2: {
            const Vector2& p = std::get<Vector2>(v);
            return Json::array({p.x, p.y});
        }
    }
    return nullptr;
}

Json WriteHandlerList(const HandlerListBase& list, WriteContext& ctx) {
    Json a = Json::array();
    for (auto& c : list.persistent) {
        Json b = Json::object();
        // A live target is written by its present path. One that is unset or gone falls back to
        // the stored text, so the dump still says where the binding pointed.
        b["target"] = c.target ? ctx.pathOf(c.target.get()) : c.targetPath;
        b["component"] = c.component;
        b["operation"] = c.operation;
        // Without a fixed argument the key is left out, which is distinct from a fixed argument
        // that is itself written as null.
        if (c.argument) b["argument"] = WriteArgument(*c.argument, ctx);
        a.push_back(std::move(b));
    }
    return a;
}

}  // namespace

Json FieldWriter::WriteObject(void* record, const FieldType& type, WriteContext& ctx) {
    Json out = Json::object();
    JsonFieldWriter writer(out, ctx);
    Reflector r(ReflectMode::Write, writer);
    // Set before reflect runs, because Reflect receives nothing but r.
    r.write = &ctx;
    type.reflect(record, r);
    return out;
}

Json FieldWriter::WriteValue(const void* slot, const FieldType& type, WriteContext& ctx) {
    switch (type.kind) {
        case FieldKind::Bool: return Json(*static_cast<const bool*>(slot));
        case FieldKind::Integer: return WriteInteger(slot, type);
        case FieldKind::Enum: {
            // As the number it stands for, whatever the storage.
            Json n = WriteInteger(slot, type);
            // An enum stored as uint8_t with the value 200 arrives as an unsigned number and
            // leaves as a signed 200, so enums of either signedness end up as one number type.
            return Json(n.is_number_unsigned() ? int64_t(n.get<uint64_t>()) : n.get<int64_t>());
        }
        case FieldKind::Float:
            if (type.size == sizeof(float)) return Json(*static_cast<const float*>(slot));
            return Json(*static_cast<const double*>(slot));
        case FieldKind::Text: return Json(*static_cast<const std::string*>(slot));
        case FieldKind::OptionalText: {
            const auto& v = *static_cast<const std::optional<std::string>*>(slot);
            // Null means no text at all; an empty text stays "".
            return v ? Json(*v) : Json(nullptr);
        }
        case FieldKind::Vector2: {
            const auto& v = *static_cast<const Vector2*>(slot);
            return Json::array({v.x, v.y});
        }
        case FieldKind::Vector3: {
            const auto& v = *static_cast<const Vector3*>(slot);
            return Json::array({v.x, v.y, v.z});
        }
        case FieldKind::Color: {
            const auto& v = *static_cast<const Color*>(slot);
            return Json::array({v.r, v.g, v.b, v.a});
        }
        case FieldKind::List: {
            Json a = Json::array();
            void* list = const_cast<void*>(slot);
            const size_t n = type.count(slot);
            for (size_t i = 0; i < n; ++i) a.push_back(WriteValue(type.at(list, i), *type.element, ctx));
            return a;
        }
        case FieldKind::Ref: {
            // For a component reference only the path of the object it is on is written; which
            // component is meant follows from the field's type.
            if (!type.target(slot)) return Json(nullptr);
            return Json(ctx.pathOf(type.owner(slot)));
        }
        case FieldKind::Asset: {
            const Object* a = type.asset(slot);
            if (!a) return Json(nullptr);
            return Json(AssetPathOf(a));
        }
        case FieldKind::Handlers: return WriteHandlerList(*static_cast<const HandlerListBase*>(slot), ctx);
        case FieldKind::Record: return WriteObject(const_cast<void*>(slot), type, ctx);
    }
    return nullptr;
}

}  // namespace engine
