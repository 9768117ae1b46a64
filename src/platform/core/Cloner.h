#pragma once
// Deep copy of an object tree: objects, transforms and components (by copy construction), then
// every reference and handler-list target that pointed inside the original tree is pointed at
// the copy; references to anything outside stay as they were.
#include "platform/core/GameObject.h"
#include "platform/core/Vector3.h"

#include <memory>
#include <vector>

namespace engine {

class Cloner {
public:
    /// The copy, root first then descendants depth first; dormant, not in any engine.
    [[nodiscard]] static std::vector<std::unique_ptr<GameObject>> CloneTree(const GameObject& original);

    /// Clone into the running scene and activate. position/rotation (world) when given.
    static GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldSpace,
                                   const Vector3* position, const float* rotation);
};

}  // namespace engine
