/*
 * Reads, writes and remaps the bindings of handler lists, and forwards template and asset loads to
 * AssetSource. Reading has two phases: ReadHandlerList checks each binding and picks its operation
 * at once, while references to objects of the file are queued in ctx.fixups until those objects
 * exist. The fixups hold pointers to the context and the list, so both must stay alive at the same
 * address until the fixups have run. WriteHandlerList turns bindings back into paths, and
 * RemapHandlerList replaces their object references with what ctx.Map returns.
 */
#include "platform/core/Reflector.h"

#include "platform/core/AssetSource.h"
#include "platform/core/LoadReport.h"

#include <typeindex>

namespace engine {

void ReadContext::Problem(const std::string& where, const std::string& message) {
    // Counted even without a report, so a caller can tell from the number alone that reading had
    // faults.
    ++problems;
    if (report) report->Add(file, where, message);
    else Log::Error("{}: {}: {}", file, where.empty() ? "/" : where, message);
}

namespace detail {

GameObject* LoadTemplateForRef(const std::string& path, std::string& error) {
    return AssetSource::LoadTemplate(path, error);
}

std::shared_ptr<Object> LoadAssetForRef(const std::string& path, const std::type_info& type, std::string& error) {
    return AssetSource::LoadAsset(path, std::type_index(type), error);
}

std::shared_ptr<Object> LoadDataAssetForRef(const std::string& path, std::string& error) {
    return AssetSource::LoadDataAsset(path, error);
}

// Gives an empty path for null and for objects that are not an Asset.
std::string AssetPathOf(const Object* asset) {
    if (auto* a = dynamic_cast<const Asset*>(asset)) return a->assetPath;
    return {};
}

std::string DescribeJsonType(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a text";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "something else";
    }
}

// Something must precede the extension: "a.json" passes, ".json" alone does not.
bool IsTemplatePath(std::string_view s) { return s.size() > 5 && s.substr(s.size() - 5) == ".json"; }

namespace {
/// Reads a fixed argument: a bool, number or text, or {"object": path} / {"template": path} /
/// {"asset": path}.
bool ReadArgument(const Json& j, PersistentCall& call, size_t index, HandlerListBase& list, ReadContext& ctx) {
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
            // The comma expression reports the problem and then returns false, which makes
            // ReadHandlerList drop the binding.
            if (!t) return ctx.Problem(where, err), false;
            ObjectValue o;
            // Held through a non-owning Ref, unlike an asset below, whose shared pointer in keep
            // holds it in memory for as long as the argument exists.
            o.ref = Ref<Object>(t);
            call.argument = Value(o);
        } else if (kind == "asset") {
            // The extension picks the loader: .json files are data assets, other paths go to the
            // general asset loader.
            std::shared_ptr<Asset> a = IsTemplatePath(path) ? std::shared_ptr<Asset>(AssetSource::LoadDataAsset(path, err))
                                                            : AssetSource::LoadAsset(path, typeid(Asset), err);
            if (!a) return ctx.Problem(where, err), false;
            ObjectValue o;
            o.keep = a;
            call.argument = Value(o);
        } else if (kind == "object") {
            // The object may not exist yet. An empty object value is enough for ResolveOperation
            // to match an object parameter now; the fixup supplies the reference later.
            call.argument = Value(ObjectValue{});
            ReadContext* c = &ctx;
            HandlerListBase* l = &list;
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
}  // namespace

// Replaces the list's bindings with those in the JSON. A faulty binding is reported and left out
// while the rest are still read; a value that is not a list leaves the bindings empty.
void ReadHandlerList(const Json& j, HandlerListBase& list, ReadContext& ctx) {
    list.persistent.clear();
    if (!j.is_array()) return ctx.Problem(ctx.location, "expected a list of bindings, found " + DescribeJsonType(j));
    std::string base = ctx.location;
    for (size_t i = 0; i < j.size(); ++i) {
        // Points messages at the current binding, for example from /a to /a/0; the base is put
        // back after the loop.
        ctx.location = base + "/" + std::to_string(i);
        const Json& b = j[i];
        if (!b.is_object() || !b.contains("target") || !b.contains("component") || !b.contains("operation") ||
            !b["target"].is_string() || !b["component"].is_string() || !b["operation"].is_string()) {
            ctx.Problem(ctx.location, "a binding needs \"target\", \"component\" and \"operation\" texts");
            continue;
        }
        // An unknown field is reported, but the binding itself is still accepted.
        for (auto it = b.begin(); it != b.end(); ++it)
            if (it.key() != "target" && it.key() != "component" && it.key() != "operation" && it.key() != "argument")
                ctx.Problem(ctx.location + "/" + it.key(), "unknown field '" + it.key() + "'");
        PersistentCall call;
        call.targetPath = b["target"].get<std::string>();
        call.component = b["component"].get<std::string>();
        call.operation = b["operation"].get<std::string>();
        // The position this binding takes if it is accepted.
        size_t index = list.persistent.size();
        if (b.contains("argument") && !ReadArgument(b["argument"], call, index, list, ctx)) continue;
        std::string problem;
        const std::vector<ValueKind> raised = list.RaisedKinds();
        // The same choice that InvokePersistent makes at run time, made here so that a wrong name
        // or argument shows up on loading.
        const OperationInfo* op = HandlerListBase::ResolveOperation(call, raised.size(), &problem);
        if (op && !call.argument && !op->params.empty()) {
            // The raised values go to the operation: they must fit its parameters.
            for (size_t k = 0; k < op->params.size() && k < raised.size(); ++k) {
                // ResolveOperation compared only the number of raised values, so their kinds are
                // checked here. A list that raises a Float may call an operation taking a Bool,
                // but not one taking a String.
                const ValueKind want = op->params[k], have = raised[k];
                const auto numeric = [](ValueKind x) {
                    return x == ValueKind::Int || x == ValueKind::Float || x == ValueKind::Bool;
                };
                if (want != have && !(numeric(want) && numeric(have))) {
                    problem = call.component + "." + call.operation + " takes " + KindName(want) + " but the list raises " +
                              KindName(have);
                    // Clearing op sends the mismatch through the same report and skip as an
                    // unresolved operation.
                    op = nullptr;
                    break;
                }
            }
        }
        if (!op) {
            ctx.Problem(ctx.location, problem);
            continue;
        }
        list.persistent.push_back(std::move(call));
        ReadContext* c = &ctx;
        HandlerListBase* l = &list;
        std::string where = ctx.location + "/target";
        std::string path = list.persistent.back().targetPath;
        std::string comp = list.persistent.back().component;
        // Captures the index and copies of the texts, because later push_backs can move the stored
        // bindings in memory.
        ctx.fixups.push_back([c, l, index, where, path, comp] {
            GameObject* go = c->resolveObject ? c->resolveObject(path) : nullptr;
            if (!go) return c->Problem(where, "reference '" + path + "' does not resolve");
            // Returning early leaves the target null, so raising the list logs this binding as
            // missing and skips it.
            if (comp != "GameObject" && !go->GetComponent(comp))
                return c->Problem(where, "object '" + path + "' has no " + comp);
            l->persistent[index].target = go;
        });
    }
    // The caller goes on using the context, so its own location must be restored.
    ctx.location = base;
}

Json WriteValue(const Value& v, WriteContext& ctx) {
    switch (KindOf(v)) {
        case ValueKind::None: return nullptr;
        case ValueKind::Bool: return std::get<bool>(v);
        case ValueKind::Int: return std::get<int>(v);
        case ValueKind::Float: return std::get<float>(v);
        case ValueKind::String: return std::get<std::string>(v);
        case ValueKind::Object: {
            const ObjectValue& o = std::get<ObjectValue>(v);
            Object* obj = o.get();
            // An empty reference, or one whose target has been destroyed, is written as null.
            if (!obj) return nullptr;
            // Tested before the GameObject case: a value that owns its object is written as an
            // asset path, not as a place in the scene.
            if (o.keep) return Json{{"asset", AssetPathOf(obj)}};
            if (auto* go = dynamic_cast<GameObject*>(obj)) return Json{{"object", ctx.pathOf(go)}};
            // A non-owned object that is not a GameObject has no written form here and becomes
            // null.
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
        // Uses the live target's present path, which follows renames and moves. Without a target
        // the path from the data is kept, so an unresolved binding is not lost on saving.
        b["target"] = c.target ? ctx.pathOf(c.target.get()) : c.targetPath;
        b["component"] = c.component;
        b["operation"] = c.operation;
        if (c.argument) b["argument"] = WriteValue(*c.argument, ctx);
        a.push_back(std::move(b));
    }
    return a;
}

// Swaps the target and object argument of each binding for their mapped counterparts, in place.
// Targets that are already gone are left alone, and targetPath keeps its old text.
void RemapHandlerList(HandlerListBase& list, RemapContext& ctx) {
    for (auto& c : list.persistent) {
        if (auto* go = c.target.get()) c.target = ctx.Map(go);
        if (c.argument)
            if (auto* o = std::get_if<ObjectValue>(&*c.argument); o && !o->keep && o->ref.get())
                o->ref = Ref<Object>(ctx.Map(o->ref.get()));
    }
}

}  // namespace detail
}  // namespace engine
