#pragma once
// Writing fields out (the scene dump): how to name an object that a reference points to.
#include <functional>
#include <string>

namespace engine {

class GameObject;

struct WriteContext {
    std::function<std::string(const GameObject*)> pathOf;
};

}  // namespace engine
