/*
 * Lets one Reflect function per type serve four jobs. A Reflector carries a mode and the pointers
 * that mode needs, and Field branches on the mode and passes the value to ReadValue, WriteValue or
 * RemapValue. Those choose their treatment at compile time from the field's type and recurse into
 * lists and nested records. Faults in content are reported through ReadContext and reading goes
 * on, so one pass can find several. The registration templates at the end store construction,
 * cloning and description of a type as lambdas in its TypeInfo.
 */
#pragma once
// The one place where a component or data asset declares its fields, references, handler lists
// and bindable operations:
//
//   void SimpleGame::Reflect(engine::Reflector& r) {
//       Super::Reflect(r);
//       r.Field("countDown", countDown);
//       r.Field("_enemyComp", _enemyComp);               // list of entries
//       r.Operation("UpdateTankCount", &SimpleGame::UpdateTankCount);
//   }
//
// The same function reads from JSON (scenes, templates, data assets), writes JSON (dump), remaps
// references when a tree is cloned, and describes the type (fields, operations) to the registry.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Value.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/core/DataAsset.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

using Json = nlohmann::ordered_json;

class Asset;
class LoadReport;

// The mode decides which Reflector pointers must be set before Reflect is called: Read uses read
// and in, Write uses write and out, Remap uses remap, and Describe uses describe.
enum class ReflectMode { Read, Write, Remap, Describe };

/// State of reading one file: where we are (for messages) and the references to resolve once
/// every object of the file exists.
struct ReadContext {
    std::string file;
    std::string location;  ///< JSON pointer of the value being read, e.g. /objects/2/components/0/speed
    LoadReport* report = nullptr;
    /// Resolves an object path within the file being read (scene roots or the template root).
    std::function<GameObject*(std::string_view path)> resolveObject;
    // Each reference closure queued by ReadValue holds the address of the Ref it will fill and of
    // this context, so neither may move or be destroyed before the closures have run.
    std::vector<std::function<void()>> fixups;
    int problems = 0;

    // The place is a parameter because a fixup reports after location has moved on to other
    // values.
    void Problem(const std::string& where, const std::string& message);
};

/// Writing (dump): how to name an object that a reference points to.
struct WriteContext {
    // WriteValue writes null references itself, so it calls this only with an object.
    std::function<std::string(const GameObject*)> pathOf;
};

/// Cloning: old object → its copy, for everything inside the copied tree.
struct RemapContext {
    std::unordered_map<const Object*, Object*> map;
    template <class T>
    [[nodiscard]] T* Map(T* p) const {
        if (!p) return p;
        // The key is the address as an Object, which can differ from the address as a T when T has
        // several bases.
        auto it = map.find(static_cast<const Object*>(p));
        // A pointer to something outside the copied tree is not in the map and comes back
        // unchanged, so the clone shares that object with the original. If the copy is not a T,
        // the result is null.
        return it == map.end() ? p : dynamic_cast<T*>(it->second);
    }
};

namespace detail {
// Satisfied when Reflect can be called on a non-const T. This is why the write path has to cast
// const away.
template <class T>
concept HasReflect = requires(T& t, Reflector& r) { t.Reflect(r); };
template <class T>
inline constexpr bool kIsVector = false;
template <class T, class A>
inline constexpr bool kIsVector<std::vector<T, A>> = true;
template <class T>
inline constexpr bool kIsRef = false;
template <class T>
inline constexpr bool kIsRef<Ref<T>> = true;
template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

// ReadValue takes a null result from these loaders as failure and reports the text left in error.
GameObject* LoadTemplateForRef(const std::string& path, std::string& error);
std::shared_ptr<Object> LoadAssetForRef(const std::string& path, const std::type_info& type, std::string& error);
std::shared_ptr<Object> LoadDataAssetForRef(const std::string& path, std::string& error);
std::string AssetPathOf(const Object* asset);
std::string DescribeJsonType(const Json& j);
/// The integer type a field of type T is stored in (an enumeration's underlying type).
template <class T, bool = std::is_enum_v<T>>
struct IntegerOf {
    using type = T;
};
// A separate specialisation keeps underlying_type_t away from plain integers, for which it is not
// defined.
template <class T>
struct IntegerOf<T, true> {
    using type = std::underlying_type_t<T>;
};
/// Content numbers stay finite and within ±1e6 (the physics limit), whatever field they fill.
inline constexpr double kContentNumberLimit = 1e6;
// Used in messages only, so it has to be changed together with kContentNumberLimit.
inline constexpr const char* kContentNumberRange = "a finite number within ±1e6";
[[nodiscard]] inline bool UsableContentNumber(double d) {
    return d >= -kContentNumberLimit && d <= kContentNumberLimit;  // false for NaN too
}
// Decides whether ReadValue loads a reference at once or queues it as a fixup.
bool IsTemplatePath(std::string_view s);
void ReadHandlerList(const Json& j, HandlerListBase& list, ReadContext& ctx);
Json WriteHandlerList(const HandlerListBase& list, WriteContext& ctx);
void RemapHandlerList(HandlerListBase& list, RemapContext& ctx);
Json WriteValue(const Value& v, WriteContext& ctx);
}  // namespace detail

class Reflector {
public:
    ReflectMode mode;
    ReadContext* read = nullptr;
    WriteContext* write = nullptr;
    RemapContext* remap = nullptr;
    TypeInfo* describe = nullptr;
    const Json* in = nullptr;  ///< Read: the object holding the fields
    Json* out = nullptr;       ///< Write: the object receiving the fields
    // Names that Field asked for while reading. ReadObject compares the JSON members with them to
    // find unknown ones.
    std::vector<std::string> visited;

    explicit Reflector(ReflectMode m) : mode(m) {}

    // Handles one member in the current mode. When reading, a name missing from the JSON leaves
    // value untouched, so the default set by the type's constructor stands.
    template <class T>
    void Field(const char* name, T& value) {
        switch (mode) {
            case ReflectMode::Read: {
                visited.emplace_back(name);
                auto it = in->find(name);
                if (it == in->end()) return;
                // The location grows by one step for the nested read and is then put back, so the
                // next sibling does not inherit it: "/objects/2" becomes "/objects/2/speed" and
                // then "/objects/2" again.
                std::string saved = read->location;
                read->location += "/";
                read->location += name;
                ReadValue(*it, value, *read);
                read->location = std::move(saved);
                return;
            }
            // The ordered JSON type keeps insertion order, so members come out in the order in
            // which Reflect declares them.
            case ReflectMode::Write: (*out)[name] = WriteValue(value, *write); return;
            case ReflectMode::Remap: RemapValue(value, *remap); return;
            case ReflectMode::Describe: describe->fields.push_back({name, KindName<T>()}); return;
        }
    }

    // Deduces the class and parameter types from the member pointer. The result of fn is dropped,
    // and modes other than Describe ignore operations.
    template <class C, class R, class... P>
    void Operation(const char* name, R (C::*fn)(P...)) {
        if (mode != ReflectMode::Describe) return;
        AddOperation<C, P...>(name, [fn](C& self, std::remove_cvref_t<P>&... a) { (self.*fn)(a...); });
    }
    // A pointer to a const method has a different type and would not match the overload above.
    template <class C, class R, class... P>
    void Operation(const char* name, R (C::*fn)(P...) const) {
        if (mode != ReflectMode::Describe) return;
        AddOperation<C, P...>(name, [fn](C& self, std::remove_cvref_t<P>&... a) { (self.*fn)(a...); });
    }

    // ---- value conversion, public so that nested helpers can reuse it ----
    template <class T>
    static void ReadValue(const Json& j, T& v, ReadContext& ctx);
    template <class T>
    static Json WriteValue(const T& v, WriteContext& ctx);
    template <class T>
    static void RemapValue(T& v, RemapContext& ctx);
    template <class T>
    static const char* KindName();

    /// Reads a reflectable value (component, asset, nested record) from a JSON object; reports
    /// members that the type does not declare.
    template <class T>
    static void ReadObject(const Json& j, T& v, ReadContext& ctx, std::initializer_list<const char*> ignore = {});
    template <class T>
    static Json WriteObject(T& v, WriteContext& ctx) {
        Reflector r(ReflectMode::Write);
        // Starting from an empty object makes a type without fields come out as {} and not as
        // null.
        Json out = Json::object();
        r.write = &ctx;
        r.out = &out;
        v.Reflect(r);
        return out;
    }
    // Changes the references inside v in place, so v has to be the copy and not the original.
    template <class T>
    static void RemapObject(T& v, RemapContext& ctx) {
        Reflector r(ReflectMode::Remap);
        r.remap = &ctx;
        v.Reflect(r);
    }

private:
    // Hides a typed method behind one signature that takes a list of Values. C and P are given by
    // the caller, and F is deduced from the lambda.
    template <class C, class... P, class F>
    void AddOperation(const char* name, F body) {
        OperationInfo op;
        op.name = name;
        op.params = {KindForParam<P>()...};
        op.call = [body](Object& target, std::span<const Value> args) {
            C* self = dynamic_cast<C*>(&target);
            // A target of another class or a wrong number of arguments makes the call do nothing,
            // without a message. The count check also keeps CallWith from indexing past the end of
            // args.
            if (!self || args.size() != sizeof...(P)) return;
            // Holds one default-built value per parameter with const and reference removed, so a
            // const std::string& parameter gets a real std::string to bind to.
            std::tuple<std::remove_cvref_t<P>...> vals{};
            CallWith<P...>(body, *self, args, vals, std::index_sequence_for<P...>{});
        };
        // Appending instead of assigning keeps overloads registered under the same name side by
        // side.
        describe->operations[name].push_back(std::move(op));
    }
    template <class... P, class F, class C, class Tuple, size_t... I>
    static void CallWith(F& body, C& self, [[maybe_unused]] std::span<const Value> args, Tuple& vals,
                         std::index_sequence<I...>) {
        // Converts from left to right and stops at the first failure. The method runs only if
        // every argument converted, so it never sees a half-filled set. With no parameters the
        // fold is simply true.
        bool ok = (FromValue<P>(args[I], std::get<I>(vals)) && ... && true);
        if (!ok) {
            Log::Error("bound operation called with arguments of the wrong kind");
            return;
        }
        body(self, std::get<I>(vals)...);
    }
};

// ---------------------------------------------------------------------------------------------

template <class T>
const char* Reflector::KindName() {
    // The order of the tests matters: bool is also an integral type, so it has to be picked out
    // before the integer case.
    if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_enum_v<T>) return "enum";
    else if constexpr (std::is_integral_v<T>) return "int";
    else if constexpr (std::is_floating_point_v<T>) return "float";
    else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>) return "text";
    else if constexpr (std::is_same_v<T, Vector2>) return "vector2";
    else if constexpr (std::is_same_v<T, Vector3>) return "vector3";
    else if constexpr (std::is_same_v<T, Color>) return "color";
    else if constexpr (detail::kIsVector<T>) return "list";
    else if constexpr (detail::kIsRef<T>) return "ref";
    else if constexpr (detail::kIsSharedPtr<T>) return "asset";
    else if constexpr (std::is_base_of_v<HandlerListBase, T>) return "handlers";
    else return "record";
}

// Fills v from the members of j and then reports what was left over. Known fields are still
// applied when others are unknown, and a value that is not an object leaves v as it was.
template <class T>
void Reflector::ReadObject(const Json& j, T& v, ReadContext& ctx, std::initializer_list<const char*> ignore) {
    if (!j.is_object()) {
        ctx.Problem(ctx.location, "expected an object, found " + detail::DescribeJsonType(j));
        return;
    }
    Reflector r(ReflectMode::Read);
    r.read = &ctx;
    r.in = &j;
    v.Reflect(r);
    // Has to come after Reflect, which fills visited. If a type declares only speed, {"speed": 3,
    // "sped": 4} sets speed and reports "sped".
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        bool known = false;
        // The caller uses ignore for members that it handles itself or that are allowed without
        // being declared.
        for (const char* ig : ignore) known = known || key == ig;
        // Fields of a base class count as known too, provided that Reflect passes this same
        // reflector on to its base.
        for (const auto& n : r.visited) known = known || key == n;
        if (!known) ctx.Problem(ctx.location + "/" + key, "unknown field '" + key + "'");
    }
}

// Converts one JSON value into v and reports a mismatch at ctx.location. A rejected scalar, text,
// vector or colour keeps its old value, whereas a reference or asset is set to null first and
// stays null on failure.
template <class T>
void Reflector::ReadValue(const Json& j, T& v, ReadContext& ctx) {
    auto wrong = [&](const char* expected) {
        ctx.Problem(ctx.location, std::string("expected ") + expected + ", found " + detail::DescribeJsonType(j));
    };
    if constexpr (std::is_same_v<T, bool>) {
        // Integers are accepted for a bool as well: 0 is false and any other value is true.
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_integer()) v = j.get<int64_t>() != 0;
        else wrong("a bool");
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        if constexpr (std::is_enum_v<T>) {
            // Enumerations are written by name or by number; a number outside the enumeration is
            // a fault.
            const EnumTable* names = EnumNames::Find(typeid(T));
            // Without a name table a string falls through to the integer code below and is
            // reported there.
            if (j.is_string() && names) {
                if (auto n = names->ValueOf(j.get<std::string>())) v = T(*n);
                else
                    ctx.Problem(ctx.location, "unknown " + names->typeName + " '" + j.get<std::string>() +
                                                  "' (expected one of " + names->Describe() + ")");
                return;
            }
            // A whole number that the table does not list is refused even if it would fit the
            // underlying type.
            if (names && j.is_number_integer() && !names->Has(j.get<int64_t>())) {
                ctx.Problem(ctx.location, std::to_string(j.get<int64_t>()) + " is not a " + names->typeName +
                                              " (expected one of " + names->Describe() + ")");
                return;
            }
            if (names && !j.is_number()) return wrong("a name or an integer");
        }
        // Range-checked into the field's type: 1e18 for an int is a fault, never a wrap.
        using I = typename detail::IntegerOf<T>::type;
        using Limits = std::numeric_limits<I>;
        // The bounds of the field's own type, held as signed 64-bit values. A uint8_t gives 0 to
        // 255.
        const auto lo = static_cast<int64_t>(Limits::min());
        // The upper bound of uint64_t does not fit int64_t, so such a field is capped at the
        // largest int64_t.
        const auto hi = static_cast<uint64_t>(Limits::max()) > uint64_t(std::numeric_limits<int64_t>::max())
                            ? std::numeric_limits<int64_t>::max()
                            : static_cast<int64_t>(Limits::max());
        if (!j.is_number()) return wrong("an integer");
        // Unsigned values have to be tested first, because is_number_integer is true for them too
        // and reading a very large one as int64_t would turn it negative. For a uint8_t field, 300
        // is above 255 and is reported.
        if (j.is_number_unsigned()) {
            const auto u = j.get<uint64_t>();
            if (u > uint64_t(hi)) return wrong("an integer in range");
            v = T(I(u));
            return;
        }
        // Values stored as signed arrive here, so -1 for an unsigned field falls below lo and is
        // reported.
        if (j.is_number_integer()) {
            const auto n = j.get<int64_t>();
            if (n < lo || n > hi) return wrong("an integer in range");
            v = T(I(n));
            return;
        }
        const double d = j.get<double>();
        // A number written with a decimal point or exponent passes if it has no fraction: 3.0 is
        // read as 3, while 2.5 is reported.
        if (d != std::trunc(d)) return wrong("an integer");
        if (!(d >= double(lo) && d <= double(hi))) return wrong("an integer in range");
        v = T(I(int64_t(d)));
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return wrong("a number");
        const double d = j.get<double>();
        // The check is made on the double, before narrowing to the field's type: 2e6 is refused,
        // 1e6 is accepted.
        if (!detail::UsableContentNumber(d))
            return ctx.Problem(ctx.location, std::string("expected ") + detail::kContentNumberRange + ", found " + j.dump());
        v = T(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string()) v = j.get<std::string>();
        else wrong("a text");
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        // An explicit null clears the text, while a missing member never gets here and keeps the
        // default.
        if (j.is_null()) v.reset();
        else if (j.is_string()) v = j.get<std::string>();
        else wrong("a text or null");
    } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3>) {
        constexpr size_t n = std::is_same_v<T, Vector2> ? 2 : 3;
        // Both vector types take two or three numbers. [1, 2] read into a Vector3 gives z = 0, and
        // the third number given to a Vector2 is checked but not used.
        if (!j.is_array() || j.size() < 2 || j.size() > 3) return wrong("an array of numbers");
        float c[3] = {0, 0, 0};
        for (size_t i = 0; i < j.size() && i < 3; ++i) {
            if (!j[i].is_number()) return wrong("an array of numbers");
            if (!detail::UsableContentNumber(j[i].get<double>()))
                return ctx.Problem(ctx.location + "/" + std::to_string(i),
                                   std::string("expected ") + detail::kContentNumberRange + ", found " + j[i].dump());
            c[i] = j[i].get<float>();
        }
        if constexpr (n == 2) v = Vector2(c[0], c[1]);
        else v = Vector3(c[0], c[1], c[2]);
    } else if constexpr (std::is_same_v<T, Color>) {
        if (j.is_string()) {
            std::string s = j.get<std::string>();
            // The search starts at index 1 to skip the '#'. For an empty string it also finds
            // nothing, but the size test on the next line rejects that.
            const bool hex = s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
            if ((s.size() == 7 || s.size() == 9) && hex) {
                if (s[0] == '#') {
                    unsigned long x = std::strtoul(s.c_str() + 1, nullptr, 16);
                    if (s.size() == 7) v = Color::Hex(unsigned(x));
                    else v = Color::Hex(unsigned(x >> 8), float(x & 0xff) / 255.f);
                    return;
                }
            }
            return wrong("a colour '#rrggbb', '#rrggbbaa' or [r, g, b, a]");
        }
        if (!j.is_array() || j.size() < 3 || j.size() > 4) return wrong("a colour [r, g, b, a]");
        // Alpha starts at 1, so a colour of three numbers is opaque.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return wrong("a colour [r, g, b, a]");
            c[i] = j[i].get<float>();
        }
        v = Color(c[0], c[1], c[2], c[3]);
    } else if constexpr (detail::kIsVector<T>) {
        if (!j.is_array()) return wrong("a list");
        // Clearing first makes every element start from its defaults. Otherwise old elements would
        // survive the resize and show through where the JSON omits a field.
        v.clear();
        // The list gets its full size before any element is read, because reference fixups keep
        // the addresses of elements. Growing it step by step could move them and leave those
        // addresses dangling.
        v.resize(j.size());
        std::string base = ctx.location;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.location = base + "/" + std::to_string(i);
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                // std::vector<bool> hands out proxies and not bool references, so the value goes
                // through a local. An element that cannot be read becomes false.
                bool b = false;
                ReadValue(j[i], b, ctx);
                v[i] = b;
            } else {
                ReadValue(j[i], v[i], ctx);
            }
        }
        ctx.location = base;
    } else if constexpr (detail::kIsRef<T>) {
        using Target = std::remove_cvref_t<decltype(*v.get())>;
        // Set to null before anything can fail, so a reference that does not resolve never keeps
        // an earlier target.
        v = nullptr;
        if (j.is_null()) return;
        if (!j.is_string()) return wrong("an object path or template path");
        std::string path = j.get<std::string>();
        // Path and location are copied because the closure may run long after this call, when
        // ctx.location has changed.
        std::string where = ctx.location;
        T* slot = &v;
        ReadContext* c = &ctx;
        // Shared by the immediate and the deferred route. A Ref to a component names its
        // GameObject in the JSON, and the component is then looked up on that object by the
        // field's type.
        auto assign = [slot, c, where, path](GameObject* go) {
            if (!go) {
                c->Problem(where, "reference '" + path + "' does not resolve");
                return;
            }
            if constexpr (std::is_same_v<Target, GameObject>) {
                *slot = go;
            } else {
                Target* comp = go->template GetComponent<Target>();
                if (!comp) {
                    c->Problem(where, "object '" + path + "' has no " + std::string(Target::StaticType().name));
                    return;
                }
                *slot = comp;
            }
        };
        // Templates are loaded at once, since they do not depend on the objects of the file being
        // read.
        if (detail::IsTemplatePath(path)) {
            std::string err;
            GameObject* t = detail::LoadTemplateForRef(path, err);
            if (!t) ctx.Problem(where, err);
            else assign(t);
        } else {
            // The target may appear later in the file, so the lookup waits. A context without a
            // resolver is reported as an unresolved reference.
            ctx.fixups.push_back([c, path, assign]() { assign(c->resolveObject ? c->resolveObject(path) : nullptr); });
        }
    } else if constexpr (detail::kIsSharedPtr<T>) {
        using A = typename T::element_type;
        v = nullptr;
        if (j.is_null()) return;
        if (!j.is_string()) return wrong("an asset path");
        std::string err;
        std::shared_ptr<Object> obj;
        // The loader is chosen at compile time. Only the general one is told the wanted type.
        if constexpr (std::is_base_of_v<DataAsset, A>) obj = detail::LoadDataAssetForRef(j.get<std::string>(), err);
        else obj = detail::LoadAssetForRef(j.get<std::string>(), typeid(A), err);
        if (!obj) return ctx.Problem(ctx.location, err);
        // The loaders return a plain Object, so the real type is checked here. A mismatch leaves
        // the field null and is reported.
        v = std::dynamic_pointer_cast<A>(obj);
        if (!v) ctx.Problem(ctx.location, "asset '" + j.get<std::string>() + "' is not of the expected type");
    } else if constexpr (std::is_base_of_v<HandlerListBase, T>) {
        detail::ReadHandlerList(j, v, ctx);
    } else if constexpr (detail::HasReflect<T>) {
        ReadObject(j, v, ctx);
    } else {
        // The condition depends on T, so it fails only when this branch is instantiated for an
        // unsupported type.
        static_assert(sizeof(T) == 0, "field type not supported by the reflector");
    }
}

template <class T>
Json Reflector::WriteValue(const T& v, WriteContext& ctx) {
    if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_floating_point_v<T>) {
        return Json(v);
    } else if constexpr (std::is_enum_v<T>) {
        // Written as a number, which ReadValue accepts alongside names.
        return Json(int64_t(v));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(v);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        return v ? Json(*v) : Json(nullptr);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return Json::array({v.x, v.y});
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return Json::array({v.x, v.y, v.z});
    } else if constexpr (std::is_same_v<T, Color>) {
        return Json::array({v.r, v.g, v.b, v.a});
    } else if constexpr (detail::kIsVector<T>) {
        Json a = Json::array();
        for (const auto& e : v) {
            if constexpr (std::is_same_v<typename T::value_type, bool>) a.push_back(bool(e));
            else a.push_back(WriteValue(e, ctx));
        }
        return a;
    } else if constexpr (detail::kIsRef<T>) {
        auto* p = v.get();
        if (!p) return Json(nullptr);
        // A component reference is written as the path of its object. Reading finds the component
        // again from the type of the field.
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(*p)>, GameObject>) return Json(ctx.pathOf(p));
        else return Json(ctx.pathOf(&p->gameObject()));
    } else if constexpr (detail::kIsSharedPtr<T>) {
        if (!v) return Json(nullptr);
        return Json(detail::AssetPathOf(v.get()));
    } else if constexpr (std::is_base_of_v<HandlerListBase, T>) {
        return detail::WriteHandlerList(v, ctx);
    } else if constexpr (detail::HasReflect<T>) {
        // Reflect is not const because reading uses it too. In Write mode Field only reads the
        // members, so the cast changes nothing through it.
        return WriteObject(const_cast<T&>(v), ctx);
    } else {
        static_assert(sizeof(T) == 0, "field type not supported by the reflector");
    }
}

// Redirects references found anywhere inside v. Kinds without a branch here, such as numbers,
// texts and shared assets, stay as they were copied.
template <class T>
void Reflector::RemapValue(T& v, RemapContext& ctx) {
    if constexpr (detail::kIsVector<T>) {
        // A list of bools holds no references, and its proxy elements could not bind to auto&
        // either.
        if constexpr (!std::is_same_v<typename T::value_type, bool>)
            for (auto& e : v) RemapValue(e, ctx);
    } else if constexpr (detail::kIsRef<T>) {
        // Null references are skipped, and those that point outside the cloned tree keep their
        // target.
        if (auto* p = v.get()) v = ctx.Map(p);
    } else if constexpr (std::is_base_of_v<HandlerListBase, T>) {
        detail::RemapHandlerList(v, ctx);
    } else if constexpr (detail::HasReflect<T> && !detail::kIsSharedPtr<T>) {
        RemapObject(v, ctx);
    }
}

// ---------------------------------------------------------------------------------------------
// Registration (used by ENGINE_REGISTER_COMPONENT and ENGINE_REGISTER_ASSET).

template <class T>
const TypeInfo& TypeRegistry::RegisterComponent(const char* name, const TypeInfo* base) {
    static_assert(std::is_copy_constructible_v<T>, "components are cloned by copy construction");
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->base = base;
    info->kind = TypeKind::Component;
    info->cppType = &typeid(T);
    // A callback that T does not redeclare is still Component's own (and empty). One that is
    // redeclared out of reach (private) counts as overridden.
    if constexpr (requires { &T::FixedUpdate; })
        info->overridesFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    // For an inherited method the member pointer has the type of the class that declares it, so a
    // redeclaration in a class between Component and T also counts as an override.
    if constexpr (requires { &T::Update; })
        info->overridesUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    if constexpr (requires { &T::LateUpdate; })
        info->overridesLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    // An abstract type is registered without factories or description, since no instance can be
    // built.
    if constexpr (!std::is_abstract_v<T>) {
        info->createComponent = [] { return std::unique_ptr<Component>(new T()); };
        // The static cast checks nothing, so the caller has to pass a component whose real type is
        // T. The copy constructor does not redirect references into the copied tree; that is the
        // job of the Remap pass.
        info->cloneComponent = [](const Component& c) {
            return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
        };
        info->describe = [](TypeInfo& ti) {
            // Reflect needs an instance to name its members, so a default-built T is made and
            // thrown away. Describing a type therefore runs its constructor.
            T proto;
            Reflector r(ReflectMode::Describe);
            r.describe = &ti;
            proto.Reflect(r);
        };
    }
    return Add(std::move(info));
}

// Works like RegisterComponent but records no frame callbacks and no clone function.
template <class T>
const TypeInfo& TypeRegistry::RegisterAsset(const char* name, const TypeInfo* base) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->base = base;
    info->kind = TypeKind::DataAsset;
    if constexpr (!std::is_abstract_v<T>) {
        info->createAsset = [] { return std::shared_ptr<Object>(std::make_shared<T>()); };
        info->describe = [](TypeInfo& ti) {
            T proto;
            Reflector r(ReflectMode::Describe);
            r.describe = &ti;
            proto.Reflect(r);
        };
    }
    return Add(std::move(info));
}

}  // namespace engine
