/*
 * Holds the pending routines, calls and destructions of one engine's components and picks out what
 * is due by that engine's clock. Each routine or call stores an owner pointer, and the passes
 * check that the owner can run before running its work. Stopping or cancelling only flags an
 * entry, and a later pass erases it, because running work may itself start, stop or cancel
 * entries. Due destructions are handed back to the caller instead of being carried out here.
 */
#include "platform/core/Scheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace engine {

namespace {
/// The owner may run scheduled work: on an active object and not waiting for destruction.
bool OwnerRunnable(const Component& c) {
    return !c.destroyPending() && !c.gameObject().destroyPending() && c.gameObject().activeInHierarchy();
}

// Setting done first makes StopRoutines pass over this entry if a destructor inside the frame
// calls it. Clearing top afterwards keeps the Scheduler's destructor from destroying the frame a
// second time.
void EndRoutine(RoutineEntry& e) {
    e.done = true;
    if (e.top) e.top.destroy();
    e.top = {};
}
}  // namespace

Scheduler::~Scheduler() {
    for (auto& e : routines_)
        if (!e->running) EndRoutine(*e);
}

// ---------------------------------------------------------------------------------------------
// Routines

Coroutine Scheduler::StartRoutine(Component& owner, Routine r) {
    if (!r.Valid()) return {};
    if (!owner.gameObject().activeInHierarchy() || owner.destroyPending()) {
        Log::Warning("Coroutine couldn't be started because the game object '{}' is inactive", owner.gameObject().name);
        return {};
    }
    // Allocated on its own so that its address survives growth of routines_: the promise keeps a
    // pointer to it and Resume works on a reference.
    auto entry = std::make_unique<RoutineEntry>();
    RoutineEntry* e = entry.get();
    e->id = nextRoutineId_++;
    e->owner = &owner;
    auto h = r.Release();
    h.promise().entry = e;
    e->top = h;
    e->resumePoint = h;
    // Listed before the first Resume, so a routine that stops itself in its opening stretch is
    // found by StopRoutines.
    routines_.push_back(std::move(entry));
    Resume(*e);
    return Coroutine{e->id};
}

void Scheduler::Resume(RoutineEntry& e) {
    e.wait = WaitKind::None;
    e.running = true;
    // One turn of the routine: resume its innermost frame, then each frame it hands over to (a
    // nested routine begun, or the awaiting one when a nested routine ends) until one waits.
    e.handOver = e.resumePoint;
    try {
        while (auto point = std::exchange(e.handOver, {})) point.resume();
    } catch (...) {
        // Only stored here and reported below, after running is cleared.
        e.failure = std::current_exception();
        e.done = true;
        e.handOver = {};
    }
    e.running = false;
    if (e.failure) {
        try {
            std::rethrow_exception(std::exchange(e.failure, nullptr));
        } catch (const std::exception& ex) { Engine::ReportFailure(*e.owner, "Routine", ex.what()); } catch (...) {
            Engine::ReportFailure(*e.owner, "Routine", "unknown error");
        }
    }
    // A stop requested from inside the routine takes effect here, because a coroutine frame may be
    // destroyed only while suspended.
    if (e.stopRequested) e.done = true;
    if (e.done && e.top) EndRoutine(e);
}

void Scheduler::StopRoutines(Component& owner, std::optional<Coroutine> which) {
    for (auto& e : routines_) {
        if (e->owner != &owner || e->done || (which && e->id != which->id)) continue;
        if (e->running) e->stopRequested = true;
        else EndRoutine(*e);
    }
}

// The time waits and NextFrame also need frameCount to have passed e.frame, so even a zero-length
// wait does not resume within that frame. The epsilon absorbs rounding: with resumeAt 2.0, a
// summed time of 1.99999995 already counts as due.
bool Scheduler::Due(const RoutineEntry& e, bool endOfFrame) const {
    switch (e.wait) {
        case WaitKind::ScaledTime:
            return !endOfFrame && clock_.frameCount > e.frame && clock_.timeAsDouble + kTimeEpsilon >= e.resumeAt;
        case WaitKind::RealTime:
            return !endOfFrame && clock_.frameCount > e.frame &&
                   clock_.unscaledTimeAsDouble + kTimeEpsilon >= e.resumeAt;
        case WaitKind::NextFrame: return !endOfFrame && clock_.frameCount > e.frame;
        case WaitKind::EndOfFrame: return endOfFrame;
        // An empty predicate is never due. There is no frame check, so the predicate is asked in
        // each ordinary pass that reaches it.
        case WaitKind::Until: return !endOfFrame && e.until && e.until();
        case WaitKind::None: return !endOfFrame;
        case WaitKind::Child: return false;
    }
    return false;
}

void Scheduler::RunRoutines(bool endOfFrame) {
    // Routines started while this runs wait for the next pass.
    const size_t n = routines_.size();
    // Walks by index because a resumed routine may start another, and push_back can move the
    // vector's storage.
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *routines_[i];
        // Skipped entries stay listed. A time wait keeps running down under an inactive owner,
        // since resumeAt is a fixed moment, and may be due as soon as the owner is active again.
        // done is tested before the owner is touched.
        if (e.done || e.running || !OwnerRunnable(*e.owner)) continue;
        if (Due(e, endOfFrame)) Resume(e);
    }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return e->done && !e->running; });
}

// ---------------------------------------------------------------------------------------------
// Delayed and repeating calls

void Scheduler::AddInvoke(Component& owner, std::function<void()> fn, std::string tag, float delay, float interval) {
    // A negative delay counts as zero, so the call is due at the next RunInvokes.
    invokes_.push_back({&owner, std::move(fn), std::move(tag), clock_.timeAsDouble + std::max(0.f, delay), interval});
}

void Scheduler::CancelInvokes(Component& owner, std::string_view tag) {
    for (auto& i : invokes_)
        if (i.owner == &owner && (tag.empty() || i.tag == tag)) i.cancelled = true;
}

bool Scheduler::HasInvoke(const Component& owner, std::string_view tag) const {
    for (auto& i : invokes_)
        if (i.owner == &owner && !i.cancelled && (tag.empty() || i.tag == tag)) return true;
    return false;
}

void Scheduler::RunInvokes() {
    const size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        int guard = 0;  // a repeating call catches up at most this many times in one frame
        // With next 1.0, interval 0.125 and the clock at 1.3, the call runs for 1.0, 1.125 and
        // 1.25 and leaves next at 1.375. Turns beyond the limit stay due for the next pass.
        while (!invokes_[i].cancelled && clock_.timeAsDouble + kTimeEpsilon >= invokes_[i].next && guard++ < 100) {
            Component* c = invokes_[i].owner;
            const bool live = OwnerRunnable(*c);
            // Settled before the call runs, so a CancelInvokes made inside it holds and HasInvoke
            // no longer counts a one-time call. Adding to next instead of to the current time
            // keeps the rhythm free of drift.
            if (invokes_[i].interval > 0) invokes_[i].next += invokes_[i].interval;
            else invokes_[i].cancelled = true;
            // A turn that falls due while the owner cannot run is used up, so a one-time call is
            // then dropped.
            if (live) {
                auto fn = invokes_[i].fn;  // the vector may grow while it runs
                Engine::Guard(*c, "Invoke", fn);
            }
        }
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

// ---------------------------------------------------------------------------------------------
// Delayed destruction

void Scheduler::DestroyLater(Ref<Object> target, float delay, bool isComponent) {
    delayedDestroys_.push_back({std::move(target), clock_.timeAsDouble + delay, isComponent});
}

// Due entries move out to the caller, so destructions added while it works through them go to the
// member list and leave its own alone. Entries whose target is gone are dropped.
std::vector<Scheduler::DelayedDestroy> Scheduler::TakeDueDestroys() {
    std::vector<DelayedDestroy> due;
    if (delayedDestroys_.empty()) return due;
    std::vector<DelayedDestroy> waiting;
    for (auto& d : delayedDestroys_) {
        if (!d.target.get()) continue;
        if (clock_.timeAsDouble + kTimeEpsilon < d.at) waiting.push_back(std::move(d));
        else due.push_back(std::move(d));
    }
    delayedDestroys_ = std::move(waiting);
    return due;
}

// Flagged entries may outlive the owner until the next pass, which is why the passes test done and
// cancelled before following the owner pointer.
void Scheduler::Forget(Component& owner) {
    StopRoutines(owner);
    CancelInvokes(owner, {});
}

}  // namespace engine
