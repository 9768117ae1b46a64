#pragma once
// The running scene as JSON, for scripts and tests: every object depth first with its path,
// activity, tag, layer, world position and each component's declared fields.
#include "platform/core/Json.h"

#include <string>

namespace engine {

class Component;
class Engine;
class GameObject;

class SceneDumper {
public:
    [[nodiscard]] static Json Dump(const Engine& engine);
    /// How references are named in dumps: object path, or the template file for template objects.
    [[nodiscard]] static std::string PathOf(const GameObject* go);
    [[nodiscard]] static Json DumpComponent(Component& c);
};

}  // namespace engine
