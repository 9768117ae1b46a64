/*
 * Packs C++ arguments into one variant type and unpacks them as the type an operation's parameter
 * needs. ToValue picks the alternative from the argument's static type, while FromValue knows its
 * target at compile time but tests the stored alternative at run time, converting between some
 * kinds and returning false when nothing fits. KindForParam applies the same sort of type tests to
 * a parameter without needing a value. Objects travel as ObjectValue, so pointers and shared
 * pointers share one kind and are cast back to the wanted class on arrival.
 */
#pragma once
// A value passed to a bound operation: the fixed argument of a handler-list binding, or one of
// the arguments raised by the list.
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

#include <memory>
#include <string>
#include <type_traits>
#include <variant>

namespace engine {

class GameObject;
class Component;

// The order must match the alternatives of Value, because KindOf casts the variant's index
// straight to this enum. A Value holding a float has index 3, which is Float; adding or moving an
// entry here means doing the same there.
enum class ValueKind { None, Bool, Int, Float, String, Object, Vector2 };

/// An object argument: a scene object or component (not kept alive) or an asset (kept alive).
struct ObjectValue {
    Ref<Object> ref;
    std::shared_ptr<Object> keep;
    // The owning pointer wins when it is set. ToValue fills just one of the two: ref from a raw
    // pointer, keep from a shared pointer.
    [[nodiscard]] Object* get() const { return keep ? keep.get() : ref.get(); }
};

using Value = std::variant<std::monostate, bool, int, float, std::string, ObjectValue, Vector2>;

[[nodiscard]] inline ValueKind KindOf(const Value& v) { return ValueKind(v.index()); }
[[nodiscard]] const char* KindName(ValueKind k);

namespace detail {
// The caller passes the cast as a function because only the template in FromValue knows T at
// compile time.
Component* GetComponentOfObject(Object* obj, const std::type_info& type, Component* (*cast)(Component*));
template <class T>
inline constexpr bool kIsSharedPtr = false;
template <class T>
inline constexpr bool kIsSharedPtr<std::shared_ptr<T>> = true;
}  // namespace detail

/// The kind of value an operation parameter of type P takes.
template <class P>
constexpr ValueKind KindForParam() {
    using D = std::remove_cvref_t<P>;
    // bool must be tested before the integral types, since is_integral is true for it as well and
    // it would be reported as Int.
    if constexpr (std::is_same_v<D, bool>) return ValueKind::Bool;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return ValueKind::Int;
    else if constexpr (std::is_floating_point_v<D>) return ValueKind::Float;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view> ||
                       std::is_same_v<D, const char*>)
        return ValueKind::String;
    else if constexpr (std::is_same_v<D, Vector2>) return ValueKind::Vector2;
    else return ValueKind::Object;
}

/// Converts a value to a parameter of type P; false when the kinds do not fit.
template <class P>
bool FromValue(const Value& v, std::remove_cvref_t<P>& out) {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = std::get_if<bool>(&v)) {
            out = *b;
            return true;
        }
        // An int fits a bool parameter, with nonzero as true; a float does not.
        if (auto* i = std::get_if<int>(&v)) {
            out = *i != 0;
            return true;
        }
        return false;
    } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
        if (auto* i = std::get_if<int>(&v)) {
            out = D(*i);
            return true;
        }
        // The fraction is cut off toward zero: 2.9 gives 2 and -2.9 gives -2.
        if (auto* f = std::get_if<float>(&v)) {
            out = D(int(*f));
            return true;
        }
        if (auto* b = std::get_if<bool>(&v)) {
            out = D(*b ? 1 : 0);
            return true;
        }
        return false;
    } else if constexpr (std::is_floating_point_v<D>) {
        if (auto* f = std::get_if<float>(&v)) {
            out = D(*f);
            return true;
        }
        // Ints widen to floating point, but a bool is refused here although an integer parameter
        // accepts it.
        if (auto* i = std::get_if<int>(&v)) {
            out = D(*i);
            return true;
        }
        return false;
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        // For a string_view parameter, out points into the string stored in v, so v must outlive
        // it and stay unchanged.
        if (auto* s = std::get_if<std::string>(&v)) {
            out = *s;
            return true;
        }
        return false;
    } else if constexpr (std::is_same_v<D, Vector2>) {
        if (auto* p = std::get_if<Vector2>(&v)) {
            out = *p;
            return true;
        }
        return false;
    } else if constexpr (std::is_pointer_v<D>) {
        using T = std::remove_cv_t<std::remove_pointer_t<D>>;
        auto* o = std::get_if<ObjectValue>(&v);
        // Without an object, only the empty value is accepted, and it becomes a null pointer; a
        // number or string is a misfit.
        if (!o) {
            out = nullptr;
            return std::holds_alternative<std::monostate>(v);
        }
        Object* obj = o->get();
        // An object value that points to nothing still fits: the operation receives null.
        if (!obj) {
            out = nullptr;
            return true;
        }
        if (auto* t = dynamic_cast<T*>(obj)) {
            out = t;
            return true;
        }
        // When the object itself is not a T but T is a component type, the object is asked for
        // such a component. Finding none is a misfit, unlike the null object above, which
        // succeeds.
        if constexpr (std::is_base_of_v<Component, T>) {
            out = static_cast<T*>(detail::GetComponentOfObject(
                obj, typeid(T), [](Component* c) -> Component* { return dynamic_cast<T*>(c); }));
            return out != nullptr;
        }
        return false;
    } else if constexpr (detail::kIsSharedPtr<D>) {
        using T = typename D::element_type;
        auto* o = std::get_if<ObjectValue>(&v);
        if (!o) {
            out = nullptr;
            return std::holds_alternative<std::monostate>(v);
        }
        out = std::dynamic_pointer_cast<T>(o->keep);
        // Fails only when an asset is held that is not a T; with nothing kept, out is null and the
        // conversion succeeds.
        return out != nullptr || !o->keep;
    } else {
        // The condition depends on D so that it fires only when this branch is instantiated, not
        // whenever the header is read.
        static_assert(sizeof(D) == 0, "unsupported operation parameter type");
        return false;
    }
}

/// Converts an argument raised by a handler list into a value.
template <class A>
Value ToValue(const A& a) {
    using D = std::remove_cvref_t<A>;
    // Order matters again: bool comes before the integers, and const char* before general
    // pointers, which would try to cast it to Object.
    if constexpr (std::is_same_v<D, bool>) return Value(a);
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return Value(int(a));
    else if constexpr (std::is_floating_point_v<D>) return Value(float(a));
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
        return Value(std::string(a));
    else if constexpr (std::is_same_v<D, const char*>) return Value(std::string(a ? a : ""));
    else if constexpr (std::is_same_v<D, Vector2>) return Value(a);
    else if constexpr (std::is_pointer_v<D>) {
        ObjectValue o;
        // Ref holds a non-const Object, so constness is cast away after the upcast.
        if (a) o.ref = Ref<Object>(const_cast<Object*>(static_cast<const Object*>(a)));
        return Value(o);
    } else if constexpr (detail::kIsSharedPtr<D>) {
        ObjectValue o;
        // Constness is removed first and the pointer then cast to Object; both casts share
        // ownership with a, so the asset lives as long as the value.
        o.keep =
            std::static_pointer_cast<Object>(std::const_pointer_cast<std::remove_const_t<typename D::element_type>>(a));
        return Value(o);
    } else {
        static_assert(sizeof(D) == 0, "unsupported handler argument type");
        return Value();
    }
}

}  // namespace engine
