/*
 * Keeps one table of names and numbers per enumeration type. Lookups scan the table in registered
 * order, so two names may share a number and both resolve to it.
 */
#include "platform/core/EnumNames.h"

#include <map>

namespace engine {
namespace {
std::map<std::type_index, EnumTable>& tables() {
    static std::map<std::type_index, EnumTable> t;
    return t;
}
}  // namespace

std::optional<int64_t> EnumTable::ValueOf(std::string_view name) const {
    for (auto& [n, v] : values)
        if (n == name) return v;
    return std::nullopt;
}

bool EnumTable::Has(int64_t value) const {
    for (auto& [n, v] : values)
        if (v == value) return true;
    return false;
}

std::string EnumTable::Describe() const {
    std::string s;
    for (auto& [n, v] : values) {
        if (!s.empty()) s += ", ";
        s += n + " (" + std::to_string(v) + ")";
    }
    return s;
}

// Registering a type again replaces its table's contents; pointers already given out by Find stay
// valid and see the new table.
void EnumNames::Add(std::type_index type, EnumTable table) { tables()[type] = std::move(table); }

const EnumTable* EnumNames::Find(std::type_index type) {
    auto it = tables().find(type);
    return it == tables().end() ? nullptr : &it->second;
}

}  // namespace engine
