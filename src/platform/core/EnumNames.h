#pragma once
// Names of the values of an enumeration, so that content can write `"bulletType": "Penetrate"`
// and a number outside the enumeration is refused. Each enumeration registers its table once,
// from the side that defines it (the game registers its own). Enumerations without a table are
// read as plain integers.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

struct EnumTable {
    std::string typeName;
    std::vector<std::pair<std::string, int64_t>> values;

    [[nodiscard]] std::optional<int64_t> ValueOf(std::string_view name) const;
    [[nodiscard]] bool Has(int64_t value) const;
    /// "SingleHit (0), Explosion (1), …" for messages.
    [[nodiscard]] std::string Describe() const;
};

class EnumNames {
public:
    template <class E>
    static void Register(std::string typeName, std::initializer_list<std::pair<const char*, E>> values) {
        EnumTable t;
        t.typeName = std::move(typeName);
        for (auto& [n, v] : values) t.values.emplace_back(n, int64_t(v));
        Add(typeid(E), std::move(t));
    }
    [[nodiscard]] static const EnumTable* Find(std::type_index type);

private:
    static void Add(std::type_index type, EnumTable table);
};

}  // namespace engine
