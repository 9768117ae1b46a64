#pragma once
// Queries and settings of the 2D physics of the running engine.
//
// Queries see every enabled collider at the placement of the last physics step (colliders
// enabled since are included at their current placement). A ray that starts inside a collider
// does not hit that collider; trigger colliders are hit unless project.json says
// "queriesHitTriggers": false (or SetQueriesHitTriggers(false)).
#include "platform/core/Vector2.h"
#include "platform/physics/RaycastHit2D.h"

#include <limits>
#include <vector>

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    /// Every layer but "Ignore Raycast": the mask queries use when none is given.
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    /// First collider along the ray within `distance` (m) on a layer of `layerMask`.
    [[nodiscard]] static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                              float distance = std::numeric_limits<float>::infinity(),
                                              int layerMask = DefaultRaycastLayers);
    /// First collider that a circle of `radius` (m) meets when its centre moves from `origin` along
    /// `direction` for `distance` (m): where a round of that radius would first touch. A collider
    /// the circle already overlaps at `origin` is hit at distance 0 if the circle moves into it,
    /// and not at all if it moves away (so a cast from a surface just left does not stop there).
    [[nodiscard]] static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction,
                                                 float distance = std::numeric_limits<float>::infinity(),
                                                 int layerMask = DefaultRaycastLayers);
    /// Decides whether a collider met on a cast's way counts; false: the cast goes on past it.
    using CastFilter = bool (*)(const Collider2D& collider, void* context);
    /// The first collider that circle meets and `filter` accepts (called with `context`).
    [[nodiscard]] static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                                 int layerMask, CastFilter filter, void* context);
    /// Every collider that circle meets on its way, nearest first (one hit per collider).
    [[nodiscard]] static std::vector<RaycastHit2D> CircleCastAll(
        Vector2 origin, float radius, Vector2 direction, float distance = std::numeric_limits<float>::infinity(),
        int layerMask = DefaultRaycastLayers);
    /// The same into `results` (cleared first; its storage is kept for the next call); the count.
    static int CircleCastNonAlloc(Vector2 origin, float radius, Vector2 direction, std::vector<RaycastHit2D>& results,
                                  float distance = std::numeric_limits<float>::infinity(),
                                  int layerMask = DefaultRaycastLayers);
    /// Bits of the layers that objects on `layer` make contact with (the collision matrix's row).
    [[nodiscard]] static int GetLayerCollisionMask(int layer);
    /// Every collider on a layer of `layerMask` that overlaps or touches the circle, in the
    /// broad phase's (deterministic) order.
    [[nodiscard]] static std::vector<Collider2D*> OverlapCircleAll(Vector2 centre, float radius,
                                                                   int layerMask = DefaultRaycastLayers);
    /// The first of OverlapCircleAll, or null.
    [[nodiscard]] static Collider2D* OverlapCircle(Vector2 centre, float radius, int layerMask = DefaultRaycastLayers);

    /// Stops (or restores) contacts between two colliders; current contacts end.
    static void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);
    /// Changes the layer collision matrix of the running engine (starts from project.json).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreLayerCollision(int layer1, int layer2);

    [[nodiscard]] static Vector2 gravity();
    static void SetGravity(Vector2 g);
    [[nodiscard]] static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);
};

}  // namespace engine
