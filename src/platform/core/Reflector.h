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
// Each of those walks lives in its own source (FieldReader, FieldWriter, FieldRemapper, the
// describer here) and sees a field as its address and FieldType, so this header stays small.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/FieldType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Value.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

#include <memory>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>

namespace engine {

struct ReadContext;
struct WriteContext;
struct RemapContext;

// The mode decides which Reflector pointers must be set before Reflect is called: Read uses read
// and in, Write uses write and out, Remap uses remap, and Describe uses describe.
enum class ReflectMode { Read, Write, Remap, Describe };

/// One walk over the fields of a record: reading, writing, remapping or describing.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Visit(const char* name, void* slot, const FieldType& type) = 0;
};

namespace detail {
/// Logs a bound operation called with arguments that do not fit its parameters.
void ReportWrongArguments();
}  // namespace detail

class Reflector {
public:
    ReflectMode mode;
    ReadContext* read = nullptr;  ///< Read: the file being read (for problems found by Reflect itself)
    WriteContext* write = nullptr;
    RemapContext* remap = nullptr;
    TypeInfo* describe = nullptr;

    Reflector(ReflectMode m, FieldVisitor& visitor) : mode(m), visitor_(&visitor) {}

    template <class T>
    void Field(const char* name, T& value) {
        visitor_->Visit(name, detail::SlotOf(value), kFieldType<T>);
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

    /// Fills a type's fields and operations from a prototype's Reflect.
    static void Describe(TypeInfo& info, void* record, const FieldType& type);
    template <class T>
    static void Describe(TypeInfo& info, T& prototype) {
        Describe(info, &prototype, kFieldType<T>);
    }

private:
    template <class C, class... P, class F>
    void AddOperation(const char* name, F body) {
        OperationInfo op;
        op.name = name;
        op.params = {KindForParam<P>()...};
        op.call = [body](Object& target, std::span<const Value> args) {
            C* self = dynamic_cast<C*>(&target);
            if (!self || args.size() != sizeof...(P)) return;
            std::tuple<std::remove_cvref_t<P>...> vals{};
            CallWith<P...>(body, *self, args, vals, std::index_sequence_for<P...>{});
        };
        describe->operations[name].push_back(std::move(op));
    }
    template <class... P, class F, class C, class Tuple, size_t... I>
    static void CallWith(F& body, C& self, [[maybe_unused]] std::span<const Value> args, Tuple& vals,
                         std::index_sequence<I...>) {
        bool ok = (FromValue<P>(args[I], std::get<I>(vals)) && ... && true);
        if (!ok) {
            detail::ReportWrongArguments();
            return;
        }
        body(self, std::get<I>(vals)...);
    }

    FieldVisitor* visitor_;
};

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
    if constexpr (requires { &T::Update; })
        info->overridesUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    if constexpr (requires { &T::LateUpdate; })
        info->overridesLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    if constexpr (!std::is_abstract_v<T>) {
        info->createComponent = [] { return std::unique_ptr<Component>(new T()); };
        info->cloneComponent = [](const Component& c) {
            return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
        };
        info->describe = [](TypeInfo& ti) {
            T proto;
            Reflector::Describe(ti, proto);
        };
    }
    return Add(std::move(info));
}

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
            Reflector::Describe(ti, proto);
        };
    }
    return Add(std::move(info));
}

}  // namespace engine
