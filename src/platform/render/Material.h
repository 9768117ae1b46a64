#pragma once
// A colour tint shared by every renderer that uses it: changing `color` at run time changes all of
// them at once (the scene dimmer darkens the stage this way). File: {"type": "Material", "color": [r, g, b, a]}.
#include "platform/core/Color.h"
#include "platform/core/DataAsset.h"

#include <string_view>

namespace engine {

class Material : public DataAsset {
    ENGINE_ASSET(Material, DataAsset)
public:
    Color color = Color::white();

    /// Same as assigning `color` (the name is accepted for the usual "_Color" property).
    void SetColor(std::string_view property, Color c);
    void SetColor(Color c) { color = c; }
    [[nodiscard]] Color GetColor() const { return color; }

    void Reflect(Reflector& r) override;
};

}  // namespace engine
