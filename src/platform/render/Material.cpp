/*
 * Stores a tint that Reflect exposes as "color"; SetColor ignores the property name it is given.
 */
#include "platform/render/Material.h"

#include "platform/core/Reflector.h"

namespace engine {

ENGINE_REGISTER_ASSET(Material)

void Material::SetColor(std::string_view, Color c) { color = c; }

void Material::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("color", color);
}

}  // namespace engine
