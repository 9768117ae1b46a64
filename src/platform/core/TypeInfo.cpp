/*
 * Keeps one process-wide map of type descriptions by name and fills in each type's fields and
 * operations on first need. The accessors call EnsureDescribed first, so reading the public
 * members directly may find them still empty.
 */
#include "platform/core/TypeInfo.h"

#include <map>

namespace engine {
namespace {
// Built on first use, so types can register during static initialization; std::less<> allows
// lookup by string_view.
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& Types() {
    static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types;
    return types;
}
}  // namespace

void TypeInfo::EnsureDescribed() const {
    if (described_) return;
    // Set before the call so that a describe that uses the accessors does not start itself again.
    described_ = true;
    if (describe) describe(const_cast<TypeInfo&>(*this));
}

// The nearest type that has the name wins; overloads of its bases are not merged in.
const std::vector<OperationInfo>* TypeInfo::FindOperations(std::string_view op) const {
    EnsureDescribed();
    auto it = operations.find(op);
    if (it != operations.end()) return &it->second;
    return base ? base->FindOperations(op) : nullptr;
}

const std::vector<FieldInfo>& TypeInfo::Fields() const {
    EnsureDescribed();
    return fields;
}

const std::map<std::string, std::vector<OperationInfo>, std::less<>>& TypeInfo::Operations() const {
    EnsureDescribed();
    return operations;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    auto& types = Types();
    std::string key = info->name;
    auto it = types.find(key);
    if (it != types.end()) return *it->second;  // registered twice: keep the first
    TypeInfo& ref = *info;
    types.emplace(std::move(key), std::move(info));
    return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& types = Types();
    auto it = types.find(name);
    return it == types.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [k, v] : Types()) out.push_back(v.get());
    return out;
}

}  // namespace engine
