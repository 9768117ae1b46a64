#pragma once
// Run-time description of a registered component or data-asset type: its name, base, factory,
// clone function, declared fields and bindable operations.
#include "platform/core/Value.h"

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class Reflector;

/// One bindable operation (an overload of a name).
struct OperationInfo {
    std::string name;
    std::vector<ValueKind> params;
    /// Calls the operation on `target` (a component or an object of the declaring type).
    std::function<void(Object& target, std::span<const Value> args)> call;
};

struct FieldInfo {
    std::string name;
    std::string kind;  ///< "int", "float", "ref", "asset", "handlers", "list", ...
};

enum class TypeKind { Component, DataAsset };

class TypeInfo {
public:
    std::string name;
    const TypeInfo* base = nullptr;
    TypeKind kind = TypeKind::Component;
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::unique_ptr<Component>(const Component&)> cloneComponent;
    std::function<std::shared_ptr<Object>()> createAsset;
    /// Fills fields and operations from a prototype's Reflect; run once, on first need.
    std::function<void(TypeInfo&)> describe;
    /// The C++ type registered under this name, and which per-frame callbacks it overrides; the
    /// frame loop calls only those. Objects of any other C++ type get every callback.
    const std::type_info* cppType = nullptr;
    bool overridesFixedUpdate = true;
    bool overridesUpdate = true;
    bool overridesLateUpdate = true;

    [[nodiscard]] bool IsA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->base)
            if (t == &other) return true;
        return false;
    }
    /// Overloads of a bindable operation, or nullptr.
    [[nodiscard]] const std::vector<OperationInfo>* FindOperations(std::string_view op) const;
    [[nodiscard]] const std::vector<FieldInfo>& Fields() const;
    [[nodiscard]] const std::map<std::string, std::vector<OperationInfo>, std::less<>>& Operations() const;

    // Filled by describe.
    std::vector<FieldInfo> fields;
    std::map<std::string, std::vector<OperationInfo>, std::less<>> operations;

private:
    void EnsureDescribed() const;
    mutable bool described_ = false;
};

/// Maps type names to their descriptions. Types register from their layers' lists (TypeList.h).
class TypeRegistry {
public:
    template <class T>
    static const TypeInfo& RegisterComponent(const char* name, const TypeInfo* base);
    template <class T>
    static const TypeInfo& RegisterAsset(const char* name, const TypeInfo* base);

    [[nodiscard]] static const TypeInfo* Find(std::string_view name);
    [[nodiscard]] static std::vector<const TypeInfo*> All();
    static TypeInfo& Add(std::unique_ptr<TypeInfo> info);
};

}  // namespace engine
