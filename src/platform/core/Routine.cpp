/*
 * Handles exceptions that escape a routine and supplies the clock and frame readings that waits
 * use.
 */
#include "platform/core/Routine.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <exception>

namespace engine {

void Routine::promise_type::unhandled_exception() {
    if (entry) {
        // Set before final suspension, where FinalAwaiter checks it and does not resume the
        // awaiting routine.
        entry->failure = std::current_exception();  // reported by the scheduler, with its owner
        entry->done = true;
        return;
    }
    try {
        // Rethrows the current exception so its type can be matched.
        throw;
    } catch (const std::exception& e) { Log::Error("a routine failed: {}", e.what()); } catch (...) {
        Log::Error("a routine failed");
    }
}

namespace detail {
double RoutineTimeNow(bool scaled) { return scaled ? Time::timeAsDouble : Time::unscaledTimeAsDouble; }
uint64_t RoutineFrameNow() { return Time::frameCount; }
}  // namespace detail

}  // namespace engine
