#pragma once
// The aim line: the path of the round the turret would fire now. In every physics step a circle
// of the round's own radius is cast from the turret along its up; the line bends only where that
// round rebounds ("Obstacle"s, for the rebounding round) and ends where it stops, so a line that
// ends on a tank is a hit and a line that clears a corner is a round that clears it. The line's
// points are the round's centre. Without a round to follow (no turret data) it is a thin ray that
// reflects at every "Obstacle" and stops at anything else. The line is only shown while aiming.
//
// While another round is selected and the ammunition bar holds a rebounding one, a separate faint
// guide (its own line, never part of the aim line) shows where that rebounding round would go on
// from the obstacle at which the aim line ends.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit2D.h"

#include <memory>
#include <vector>

namespace engine {
class Collider2D;
class LineRenderer;
}  // namespace engine

namespace tankrank {

class BulletData;
class SpawnButtonManager;
class Turret;
class TurretData;

class Laser : public engine::Component {
    ENGINE_COMPONENT(Laser, engine::Component)
public:
    struct Ray2D {
        engine::Vector2 origin;
        engine::Vector2 direction;  ///< unit
    };
    /// What the selected round does when it meets a collider.
    enum class Meets { Stops, Rebounds, Passes };

    int reflections = 0;                             ///< most casts per recomputation (each adds one point)
    float maxLength = 0;                             ///< units shared by all segments
    engine::Ref<engine::LineRenderer> lineRenderer;  ///< on the same object
    engine::LayerMask layerMask;  ///< layers the line can meet (and, with a round, that the round meets)
    /// The round the line follows (its template's radius and layer, the selected definition's
    /// rules); when unset, the turret data of a Turret on the same object.
    std::shared_ptr<TurretData> turretData;
    /// The faint rebound guide (a line of its own, on a child object), or none.
    engine::Ref<engine::LineRenderer> reboundGuide;
    Ray2D ray;
    engine::RaycastHit2D hit;

    /// Shows or hides the line.
    void EnableLine(bool isShow);
    /// Rebuilds the polyline from the current placement.
    void Recompute();
    /// What the selected round does at `other` (without a round: rebounds from "Obstacle"s and
    /// stops at anything else).
    [[nodiscard]] Meets RuleFor(const engine::Collider2D& other) const;
    /// What a round of `data` does at `other`.
    [[nodiscard]] static Meets RuleFor(const engine::Collider2D& other, const BulletData& data);
    /// The selected round's radius (0 without a round, or for a template without a circle).
    [[nodiscard]] float RoundRadius() const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Reflect(engine::Reflector& r) override;

private:
    /// The turret data the line follows now (the field, or the same object's turret's).
    [[nodiscard]] TurretData* Round() const;
    /// Casts from `ray` for `remaining` units, at most `casts` times, following the rules of
    /// `data` (or of the thin ray without one), adding each point to `points`; returns what the
    /// last cast met (and leaves `ray` at the reflection from there).
    Meets Trace(const BulletData* data, float radius, int mask, float remaining, int casts,
                std::vector<engine::Vector3>& points, float& left, int& castsLeft);
    void ShowGuide(bool show);
    engine::Ref<Turret> turret_;           ///< on the same object, if any: its own tank is never in the way
    engine::Ref<SpawnButtonManager> bar_;  ///< the ammunition bar, for a rebounding round held
    std::vector<engine::Vector3> points_, guidePoints_;
};

}  // namespace tankrank
