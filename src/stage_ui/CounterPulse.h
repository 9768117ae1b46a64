#pragma once
// Draws the eye to a counter of the stage's counters bar when it changes: the holder grows to
// `scaleTo` and back within `duration` real seconds. `counter` picks which of the stage's counters
// it follows (0 tanks left, 1 shots left, 2 badges, 3 animal chances); the first broadcast, at the
// stage's start, only sets the value.
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Vector3.h"

#include <optional>

namespace tankrank {

class CounterPulse : public engine::Component {
    ENGINE_COMPONENT(CounterPulse, engine::Component)
public:
    CounterPulse() = default;
    CounterPulse(const CounterPulse& o) : Component(o), counter(o.counter), scaleTo(o.scaleTo), duration(o.duration) {}

    int counter = 3;
    float scaleTo = 1.4f;
    float duration = 0.45f;  ///< real seconds

    /// Starts one pulse (also for bindings).
    void Pulse();
    /// Real seconds the current pulse still lasts (0: none).
    [[nodiscard]] float remaining() const { return remaining_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Counters(int tank, int shoot, int badge, int animal);
    engine::Connection counters_;
    std::optional<int> last_;
    engine::Vector3 restScale_ = engine::Vector3::one();
    float remaining_ = 0;
};

}  // namespace tankrank
