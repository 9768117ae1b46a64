#pragma once
// Base of everything the engine hands out by reference: objects, components and assets.
// Each carries a life token so that Ref<T> can tell when its target has been destroyed.
#include <memory>

namespace engine {

class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    /// A copy is a new object with its own life.
    Object(const Object&) : life_(std::make_shared<char>(0)) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    /// Expires when the object is deleted.
    [[nodiscard]] std::weak_ptr<char> LifeToken() const { return life_; }

private:
    std::shared_ptr<char> life_;
};

}  // namespace engine
