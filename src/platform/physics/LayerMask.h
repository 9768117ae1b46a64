#pragma once
// A set of physics layers as bits (bit n = layer n of project.json "layers"). In data:
// {"layers": ["Obstacle", "Enemy"]} or {"value": 384}; names are folded into `value` when read.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Reflector;

struct LayerMask {
    int value = 0;
    std::vector<std::string> layers;  ///< names given in data (kept for dumps)

    LayerMask() = default;
    LayerMask(int v) : value(v) {}          // NOLINT: a mask converts from and to its bits
    operator int() const { return value; }  // NOLINT

    /// Bits of the named layers; unknown names are logged and add nothing.
    [[nodiscard]] static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    [[nodiscard]] static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
    /// -1 when no layer has this name.
    [[nodiscard]] static int NameToLayer(std::string_view name);
    [[nodiscard]] static std::string LayerToName(int layer);

    void Reflect(Reflector& r);
};

}  // namespace engine
