#pragma once
// Which pairs of the 32 physics layers make contact. Read from project.json:
//
//   "collisionMatrix": {"default": true,
//                       "ignore": [["PlayerBullet", "PlayerBullet"], ["EnemyBullet", "Enemy"]],
//                       "collide": [...]}
//
// Every pair starts at "default" (true when absent), "collide" pairs are switched on and "ignore"
// pairs off, in that order. Layers are named as in "layers" or given by number. The matrix is
// symmetric. A bad entry is logged and skipped.
#include "platform/core/JsonFwd.h"

#include <array>
#include <cstdint>

namespace engine {

class CollisionMatrix {
public:
    CollisionMatrix() { masks_.fill(0xffffffffu); }

    /// Replaces the matrix from a project.json "collisionMatrix" value (null: all pairs collide).
    void Load(const Json& j);
    /// The one from the project settings.
    [[nodiscard]] static CollisionMatrix FromProject();

    [[nodiscard]] bool Collides(int a, int b) const {
        if (unsigned(a) > 31 || unsigned(b) > 31) return true;
        return (masks_[size_t(a)] >> unsigned(b)) & 1u;
    }
    void Set(int a, int b, bool collide);
    /// Bits of the layers that `layer` collides with.
    [[nodiscard]] uint32_t Mask(int layer) const { return unsigned(layer) > 31 ? 0xffffffffu : masks_[size_t(layer)]; }

private:
    std::array<uint32_t, 32> masks_{};
};

}  // namespace engine
