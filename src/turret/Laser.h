#pragma once
// The aim line: in every physics step a ray from the turret along its up is cast, reflected at
// every "Obstacle" and stopped at anything else, at the end of the length budget or after
// `reflections` casts. The line is only shown while the player aims.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit2D.h"

namespace engine {
class LineRenderer;
}

namespace tankrank {

class Laser : public engine::Component {
    ENGINE_COMPONENT(Laser, engine::Component)
public:
    struct Ray2D {
        engine::Vector2 origin;
        engine::Vector2 direction;  ///< unit
    };

    int reflections = 0;      ///< most casts per recomputation (each adds one point)
    float maxLength = 0;      ///< units shared by all segments
    engine::Ref<engine::LineRenderer> lineRenderer;  ///< on the same object
    engine::LayerMask layerMask;
    Ray2D ray;
    engine::RaycastHit2D hit;

    /// Shows or hides the line.
    void EnableLine(bool isShow);
    /// Rebuilds the polyline from the current placement.
    void Recompute();

    void Awake() override;
    void FixedUpdate() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
