#pragma once
// Frame timing, in seconds. Game time is real time times timeScale; each frame's real delta is
// clamped to maximumDeltaTime. During FixedUpdate, deltaTime reads fixedDeltaTime.
#include <cstdint>

namespace engine {

class Time {
public:
    static inline float deltaTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline float timeScale = 1;
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.f / 3.f;
    static inline float time = 0;           ///< game time since start
    static inline float unscaledTime = 0;   ///< real time since start
    static inline float fixedTime = 0;
    static inline double timeAsDouble = 0;
    static inline double unscaledTimeAsDouble = 0;
    static inline uint64_t frameCount = 0;
    static inline bool inFixedTimeStep = false;

    /// Back to the start values (a new engine).
    static void Reset() {
        deltaTime = unscaledDeltaTime = 0;
        timeScale = 1;
        fixedDeltaTime = 0.02f;
        maximumDeltaTime = 1.f / 3.f;
        time = unscaledTime = fixedTime = 0;
        timeAsDouble = unscaledTimeAsDouble = 0;
        frameCount = 0;
        inFixedTimeStep = false;
    }
};

}  // namespace engine
