#pragma once
// What one engine's components have asked to happen later: routines waiting to resume, delayed
// and repeating calls, delayed destructions. The engine runs each kind at its point of the frame
// (routines after Update and again after rendering, calls after the routines); times are the
// engine's game time (Clock::timeAsDouble) unless a routine waits in real time.
//
// Everything is tied to its owner: a routine or call of a component that is inactive or waiting
// for destruction does not run, and Forget drops all of an owner's entries when it goes.
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Object;
struct Clock;

class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // ---- routines ----
    /// Runs the routine at once up to its first wait. Refused (logged) on an inactive owner.
    Coroutine StartRoutine(Component& owner, Routine r);
    /// Stops one routine of the owner (`which`), or all of them. A routine stopping itself ends
    /// when it next suspends.
    void StopRoutines(Component& owner, std::optional<Coroutine> which = std::nullopt);
    /// Resumes the routines that are due: those waiting for the end of the frame when
    /// `endOfFrame`, every other kind of wait otherwise.
    void RunRoutines(bool endOfFrame);

    // ---- delayed and repeating calls ----
    /// `interval` < 0: once, after `delay`.
    void AddInvoke(Component& owner, std::function<void()> fn, std::string tag, float delay, float interval);
    void CancelInvokes(Component& owner, std::string_view tag);  ///< empty tag: all of the owner
    [[nodiscard]] bool HasInvoke(const Component& owner, std::string_view tag) const;
    void RunInvokes();

    // ---- delayed destruction ----
    struct DelayedDestroy {
        Ref<Object> target;
        double at;  ///< game time
        bool isComponent;
    };
    void DestroyLater(Ref<Object> target, float delay, bool isComponent);
    /// The delayed destructions whose time has come (their targets may be gone already).
    [[nodiscard]] std::vector<DelayedDestroy> TakeDueDestroys();

    /// Stops the owner's routines and cancels its calls: it is being destroyed.
    void Forget(Component& owner);

private:
    void Resume(RoutineEntry& e);
    [[nodiscard]] bool Due(const RoutineEntry& e, bool endOfFrame) const;

    struct InvokeEntry {
        Component* owner;
        std::function<void()> fn;
        std::string tag;
        double next;
        double interval;  ///< < 0: once
        bool cancelled = false;
    };

    const Clock& clock_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    uint64_t nextRoutineId_ = 1;
    std::vector<InvokeEntry> invokes_;
    std::vector<DelayedDestroy> delayedDestroys_;
};

}  // namespace engine
