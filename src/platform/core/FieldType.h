#pragma once
// What a reflected field holds, told without templates: one of a few kinds, plus the handful of
// functions that reach inside a list, a reference, an asset pointer or a nested record. The
// reader, writer, remapper and describer work on a field's address and its FieldType only, so
// none of them is compiled again for every component.
#include "platform/core/Ref.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Object;
class GameObject;
class Reflector;
class HandlerListBase;
class DataAsset;
struct Color;
struct Vector2;
struct Vector3;

enum class FieldKind : unsigned char {
    Bool,
    Integer,       ///< any width and signedness (size, isSigned)
    Enum,          ///< stored as its underlying integer (size, isSigned); names found by type
    Float,         ///< float or double (size)
    Text,          ///< std::string
    OptionalText,  ///< std::optional<std::string>: a text or null
    Vector2,
    Vector3,
    Color,
    List,      ///< std::vector of any kind here (element)
    Ref,       ///< Ref<GameObject> or Ref<SomeComponent>
    Asset,     ///< std::shared_ptr<SomeAsset>
    Handlers,  ///< a HandlerList; the address is that of its HandlerListBase
    Record,    ///< a struct, component or data asset with its own Reflect
};

struct FieldType {
    FieldKind kind = FieldKind::Record;
    unsigned char size = 0;  ///< Integer, Enum: bytes of the stored integer; Float: 4 or 8
    bool isSigned = false;
    /// Enum: the enumeration (for its names); Asset: the asset type asked for.
    const std::type_info* type = nullptr;

    // List
    const FieldType* element = nullptr;
    size_t (*count)(const void* list) = nullptr;
    void (*resize)(void* list, size_t n) = nullptr;  ///< empties, then makes n default elements
    void* (*at)(void* list, size_t i) = nullptr;

    // Ref
    bool toObject = false;                              ///< Ref<GameObject> (else a component)
    Object* (*target)(const void* ref) = nullptr;       ///< null when unset or gone
    GameObject* (*owner)(const void* ref) = nullptr;    ///< the object the target is, or is on
    bool (*bind)(void* ref, GameObject* go) = nullptr;  ///< to go, or its component; false if it has none
    void (*retarget)(void* ref, Object* o) = nullptr;   ///< to o if it is of the type, else null
    const std::string& (*targetName)() = nullptr;       ///< the component type's name

    // Asset
    bool dataAsset = false;
    Object* (*asset)(const void* ptr) = nullptr;
    bool (*setAsset)(void* ptr, const std::shared_ptr<Object>& a) = nullptr;  ///< false if a is not of the type

    // Record
    void (*reflect)(void* record, Reflector& r) = nullptr;
};

namespace detail {
template <class T>
concept HasReflect = requires(T& t, Reflector& r) {
    t.Reflect(r);
};
template <class T>
inline constexpr bool kIsVector = false;
template <class T, class A>
inline constexpr bool kIsVector<std::vector<T, A>> = true;
template <class T>
inline constexpr bool kIsRef = false;
template <class T>
inline constexpr bool kIsRef<Ref<T>> = true;
template <class T>
inline constexpr bool kIsAssetPtr = false;
template <class T>
inline constexpr bool kIsAssetPtr<std::shared_ptr<T>> = true;

/// The address the field functions expect: a handler list is reached through its base.
template <class T>
void* SlotOf(T& v) {
    if constexpr (std::is_base_of_v<HandlerListBase, T>) return static_cast<HandlerListBase*>(&v);
    else return &v;
}

/// go's component of type Target (GameObject is complete only where a field is declared).
template <class Target, class G>
Target* ComponentOn(G* go) {
    return go->template GetComponent<Target>();
}

template <class T>
constexpr FieldType MakeFieldType();
}  // namespace detail

/// The description of fields of type T (one per type, shared).
template <class T>
inline constexpr FieldType kFieldType = detail::MakeFieldType<T>();

namespace detail {
template <class T>
constexpr FieldType MakeFieldType() {
    FieldType f;
    if constexpr (std::is_same_v<T, bool>) {
        f.kind = FieldKind::Bool;
    } else if constexpr (std::is_enum_v<T>) {
        using I = std::underlying_type_t<T>;
        f.kind = FieldKind::Enum;
        f.size = sizeof(I);
        f.isSigned = std::is_signed_v<I>;
        f.type = &typeid(T);
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(sizeof(T) <= 8);
        f.kind = FieldKind::Integer;
        f.size = sizeof(T);
        f.isSigned = std::is_signed_v<T>;
    } else if constexpr (std::is_floating_point_v<T>) {
        static_assert(sizeof(T) == 4 || sizeof(T) == 8, "float and double fields only");
        f.kind = FieldKind::Float;
        f.size = sizeof(T);
    } else if constexpr (std::is_same_v<T, std::string>) {
        f.kind = FieldKind::Text;
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        f.kind = FieldKind::OptionalText;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        f.kind = FieldKind::Vector2;
    } else if constexpr (std::is_same_v<T, Vector3>) {
        f.kind = FieldKind::Vector3;
    } else if constexpr (std::is_same_v<T, Color>) {
        f.kind = FieldKind::Color;
    } else if constexpr (kIsVector<T>) {
        using E = typename T::value_type;
        static_assert(!std::is_same_v<E, bool>, "a list of bools is not supported by the reflector");
        f.kind = FieldKind::List;
        f.element = &kFieldType<E>;
        f.count = [](const void* v) { return static_cast<const T*>(v)->size(); };
        f.resize = [](void* v, size_t n) {
            auto* list = static_cast<T*>(v);
            list->clear();
            list->resize(n);
        };
        f.at = [](void* v, size_t i) { return SlotOf((*static_cast<T*>(v))[i]); };
    } else if constexpr (kIsRef<T>) {
        using Target = std::remove_cvref_t<decltype(*std::declval<T&>().get())>;
        f.kind = FieldKind::Ref;
        f.toObject = std::is_same_v<Target, GameObject>;
        f.target = [](const void* r) -> Object* { return static_cast<const T*>(r)->get(); };
        f.owner = [](const void* r) -> GameObject* {
            Target* p = static_cast<const T*>(r)->get();
            if constexpr (std::is_same_v<Target, GameObject>) return p;
            else return p ? &p->gameObject() : nullptr;
        };
        f.bind = [](void* r, GameObject* go) {
            if constexpr (std::is_same_v<Target, GameObject>) {
                *static_cast<T*>(r) = go;
                return true;
            } else {
                Target* comp = ComponentOn<Target>(go);
                if (!comp) return false;
                *static_cast<T*>(r) = comp;
                return true;
            }
        };
        f.retarget = [](void* r, Object* o) { *static_cast<T*>(r) = dynamic_cast<Target*>(o); };
        if constexpr (!std::is_same_v<Target, GameObject>)
            f.targetName = []() -> const std::string& { return Target::StaticType().name; };
    } else if constexpr (kIsAssetPtr<T>) {
        using A = typename T::element_type;
        f.kind = FieldKind::Asset;
        f.dataAsset = std::is_base_of_v<DataAsset, A>;
        f.type = &typeid(A);
        f.asset = [](const void* p) -> Object* { return static_cast<const T*>(p)->get(); };
        f.setAsset = [](void* p, const std::shared_ptr<Object>& a) {
            auto& v = *static_cast<T*>(p);
            v = std::dynamic_pointer_cast<A>(a);
            return v != nullptr || a == nullptr;
        };
    } else if constexpr (std::is_base_of_v<HandlerListBase, T>) {
        f.kind = FieldKind::Handlers;
    } else if constexpr (HasReflect<T>) {
        f.kind = FieldKind::Record;
        f.reflect = [](void* v, Reflector& r) { static_cast<T*>(v)->Reflect(r); };
    } else {
        static_assert(sizeof(T) == 0, "field type not supported by the reflector");
    }
    return f;
}
}  // namespace detail

}  // namespace engine
