#pragma once
// Frame timing, in seconds. Game time is real time times timeScale; each frame's real delta is
// clamped to maximumDeltaTime. During FixedUpdate, deltaTime reads fixedDeltaTime.
//
// Each engine owns its Clock. Time::deltaTime and the other fields read and write the clock of
// the current engine (an idle clock when none runs), so a second engine made inside a test keeps
// its own time and leaves the outer one's alone.
#include <cstdint>

namespace engine {

/// Slack for comparing summed frame times with a due time (absorbs their rounding).
inline constexpr double kTimeEpsilon = 1e-7;

/// One engine's timing state.
struct Clock {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;
    float time = 0;          ///< game time since start
    float unscaledTime = 0;  ///< real time since start
    float fixedTime = 0;
    double timeAsDouble = 0;
    double unscaledTimeAsDouble = 0;
    uint64_t frameCount = 0;
    bool inFixedTimeStep = false;
};

class Time {
public:
    /// A field of the current engine's clock, read and written as a plain value. Not copyable:
    /// `auto t = Time::time;` would keep a live view, so it does not compile; say `float t = ...`.
    template <class T, T Clock::*Member>
    class Field {
    public:
        Field() = default;
        Field(const Field&) = delete;
        Field& operator=(const Field& o) { return *this = T(o); }
        operator T() const { return Now().*Member; }
        Field& operator=(T v) {
            Now().*Member = v;
            return *this;
        }
        Field& operator+=(T v) {
            Now().*Member += v;
            return *this;
        }
        Field& operator-=(T v) {
            Now().*Member -= v;
            return *this;
        }
        Field& operator++() {
            ++(Now().*Member);
            return *this;
        }
    };

    static inline Field<float, &Clock::deltaTime> deltaTime;
    static inline Field<float, &Clock::unscaledDeltaTime> unscaledDeltaTime;
    static inline Field<float, &Clock::timeScale> timeScale;
    static inline Field<float, &Clock::fixedDeltaTime> fixedDeltaTime;
    static inline Field<float, &Clock::maximumDeltaTime> maximumDeltaTime;
    static inline Field<float, &Clock::time> time;
    static inline Field<float, &Clock::unscaledTime> unscaledTime;
    static inline Field<float, &Clock::fixedTime> fixedTime;
    static inline Field<double, &Clock::timeAsDouble> timeAsDouble;
    static inline Field<double, &Clock::unscaledTimeAsDouble> unscaledTimeAsDouble;
    static inline Field<uint64_t, &Clock::frameCount> frameCount;
    static inline Field<bool, &Clock::inFixedTimeStep> inFixedTimeStep;

    /// The clock the fields read: the current engine's, or the idle one when no engine runs.
    [[nodiscard]] static Clock& Now() { return *current_; }

private:
    friend class Engine;  // points Time at its clock while it is current
    static inline Clock idle_;
    static inline Clock* current_ = &idle_;
};

}  // namespace engine
