// Routines wait in game time, end with their object, nest, and stop on request.
#include "platform/core/EngineFixture.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs coroutines on a probe and checks in which frame they resume and what ends them. The small
// routines here write a note before and after each wait, so the journal shows how far they got.
// StartCoroutine runs a routine at once up to its first wait, and the frames stepped afterwards
// carry it on in scaled game time. Delayed and repeating calls by InvokeRepeating and Invoke are
// tested on the same clock.
Routine WaitThenNote(CoreProbe* p, float seconds) {
    p->Note("waiting");
    co_await WaitForSeconds{seconds};
    p->Note("resumed");
}

Routine Inner(CoreProbe* p) {
    p->Note("innerBegin");
    co_await NextFrame{};
    p->Note("innerEnd");
}

Routine Outer(CoreProbe* p) {
    p->Note("outerBegin");
    co_await Inner(p);
    p->Note("outerEnd");
    co_await WaitForSeconds{0.5f};
    p->Note("outerDone");
}

// Waits a frame first, so the exception is thrown when the engine resumes the routine and not
// inside StartCoroutine.
Routine FailAfterAFrame(CoreProbe* p) {
    p->Note("failing");
    co_await NextFrame{};
    throw std::runtime_error("out of ammunition");
}

Routine AwaitFailing(CoreProbe* p) {
    co_await FailAfterAFrame(p);
    p->Note("afterFailure");  // never: the failure ends the whole routine
    co_await NextFrame{};
    p->Note("later");
}

/// Awaits itself `depth` levels deep, waits a frame at the bottom, and counts each level on the way
/// back up.
Routine Nest(int depth, int* levelsEnded) {
    if (depth == 0) co_await NextFrame{};
    else co_await Nest(depth - 1, levelsEnded);
    ++*levelsEnded;
}

class RoutineTest : public EngineFixture {
protected:
    CoreProbe* MakeProbe(const char* name) {
        auto* p = GameObject::Create(name)->AddComponent<CoreProbe>();
        p->quiet = true;
        // Drops the Awake and OnEnable lines, so tests begin with an empty journal.
        ClearJournal();
        return p;
    }
};

TEST_F(RoutineTest, WaitUnderSlowTimeResumesAfterTwentyRealSeconds) {
    CoreProbe* p = MakeProbe("R");
    Time::timeScale = 0.1f;
    p->StartCoroutine(WaitThenNote(p, 2.f));
    EXPECT_THAT(Journal(), ElementsAre("R.waiting"));  // ran at once up to its wait
    ClearJournal();
    // At a tenth of normal speed, 2 s of game time take 20 s, or 1200 frames of 1/60 s. After 1199
    // the wait must still hold.
    engine.RunFrames(1199);
    EXPECT_THAT(Journal(), ElementsAre("R.Start"));
    ClearJournal();
    engine.Frame(1.0 / 60);
    EXPECT_THAT(Journal(), ElementsAre("R.resumed"));
}

TEST_F(RoutineTest, RoutineDiesWithItsDeactivatedObject) {
    CoreProbe* p = MakeProbe("R");
    Time::timeScale = 0.1f;
    p->StartCoroutine(WaitThenNote(p, 2.f));
    // Halfway: 600 frames give 1 s of the 2 s wait. The 700 frames after each switch would be
    // enough to finish it if the routine were still alive.
    engine.RunFrames(600);
    p->gameObject().SetActive(false);
    engine.RunFrames(700);
    p->gameObject().SetActive(true);  // does not bring the routine back
    engine.RunFrames(700);
    EXPECT_THAT(Journal(), ElementsAre("R.waiting", "R.Start", "R.OnDisable", "R.OnEnable"));
    // A routine cannot start on an inactive object.
    p->gameObject().SetActive(false);
    ClearJournal();
    EXPECT_FALSE(p->StartCoroutine(WaitThenNote(p, 1.f)));
    EXPECT_THAT(Journal(), IsEmpty());
    EXPECT_TRUE(log.Contains("Coroutine couldn't be started because the game object 'R' is inactive"));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndInsideTheOuterOne) {
    CoreProbe* p = MakeProbe("R");
    engine.Frame(1.0 / 60);
    ClearJournal();
    p->StartCoroutine(Outer(p));
    EXPECT_THAT(Journal(), ElementsAre("R.outerBegin", "R.innerBegin"));
    ClearJournal();
    engine.Frame(1.0 / 60);
    EXPECT_THAT(Journal(), ElementsAre("R.innerEnd", "R.outerEnd"));
    ClearJournal();
    // The 0.5 s wait is 30 frames long, so 29 must pass in silence.
    engine.RunFrames(29);
    EXPECT_THAT(Journal(), IsEmpty());
    engine.Frame(1.0 / 60);
    EXPECT_THAT(Journal(), ElementsAre("R.outerDone"));
}

TEST_F(RoutineTest, StopCoroutineEndsOnlyThatRoutine) {
    CoreProbe* p = MakeProbe("R");
    Coroutine first = p->StartCoroutine(WaitThenNote(p, 1.f));
    Coroutine nested = p->StartCoroutine(Outer(p));  // stopped while inside its nested routine
    p->StartCoroutine(WaitThenNote(p, 1.f));
    ASSERT_TRUE(first && nested);
    p->StopCoroutine(first);
    p->StopCoroutine(nested);
    ClearJournal();
    engine.RunSeconds(2);
    // The one resumed line belongs to the third routine. Stopping the outer routine also stops the
    // nested one it waits for, since innerEnd is missing.
    EXPECT_THAT(Journal(), ElementsAre("R.Start", "R.resumed"));
    p->StartCoroutine(WaitThenNote(p, 1.f));
    p->StopAllCoroutines();
    ClearJournal();
    engine.RunSeconds(2);
    EXPECT_THAT(Journal(), IsEmpty());
}

TEST_F(RoutineTest, RoutineEndsWhenItsObjectIsDestroyed) {
    CoreProbe* p = MakeProbe("R");
    p->StartCoroutine(WaitThenNote(p, 0.1f));
    // Marked before any frame has run, so R.Start is missing from the list, and the object is gone
    // before the 0.1 s wait is over.
    Destroy(&p->gameObject());
    engine.RunSeconds(1);
    EXPECT_THAT(Journal(), ElementsAre("R.waiting", "R.OnDisable", "R.OnDestroy"));
}

TEST_F(RoutineTest, FailureEndsTheWholeRoutineAndNamesItsComponentAndObject) {
    GameObject* parent = GameObject::Create("Turret");
    auto* p = GameObject::Create("Barrel", &parent->transform)->AddComponent<CoreProbe>();
    p->quiet = true;
    auto* healthy = MakeProbe("Healthy");
    p->StartCoroutine(AwaitFailing(p));
    healthy->StartCoroutine(WaitThenNote(healthy, 0.05f));
    engine.RunFrames(5);
    EXPECT_THAT(Journal(),
                ElementsAre("Barrel.failing", "Healthy.waiting", "Barrel.Start", "Healthy.Start", "Healthy.resumed"));
    EXPECT_TRUE(log.Contains("Routine of CoreProbe on 'Barrel' failed: out of ammunition"));
    EXPECT_FALSE(log.Contains("a routine failed"));
    // The object lives on and can run routines again.
    ClearJournal();
    p->StartCoroutine(WaitThenNote(p, 0.f));
    engine.Frame(1.0 / 60);
    EXPECT_THAT(Journal(), ElementsAre("Barrel.waiting", "Barrel.resumed"));
}

TEST_F(RoutineTest, DeeplyNestedRoutinesGoDownAndComeBackWithoutGrowingTheStack) {
    // Each level hands over to the next through the scheduler, not by a call inside the one before:
    // far more levels than the stack could hold frames of.
    constexpr int kDepth = 300000;
    CoreProbe* p = MakeProbe("R");
    int levelsEnded = 0;
    p->StartCoroutine(Nest(kDepth, &levelsEnded));
    EXPECT_EQ(levelsEnded, 0);  // down to the bottom, waiting there
    engine.Frame(1.0 / 60);
    EXPECT_EQ(levelsEnded, kDepth + 1);
    EXPECT_FALSE(log.Contains("failed"));
}

class InvokeTest : public RoutineTest {};

TEST_F(InvokeTest, RepeatingCallWaitsItsDelayThenKeepsItsIntervalInGameTime) {
    CoreProbe* p = MakeProbe("R");
    Time::timeScale = 0.5f;
    std::vector<uint64_t> frames;
    // At half speed the 1 s delay takes 120 frames and the 0.5 s interval 60, hence calls in
    // frames 120, 180, 240 and 300.
    p->InvokeRepeating([&] { frames.push_back(Time::frameCount); }, 1.f, 0.5f, "tick");
    EXPECT_TRUE(p->IsInvoking("tick"));
    engine.RunFrames(300);  // 2.5 s of game time
    EXPECT_THAT(frames, ElementsAre(120, 180, 240, 300));
    p->CancelInvoke("tick");
    EXPECT_FALSE(p->IsInvoking("tick"));
    engine.RunFrames(300);
    EXPECT_EQ(frames.size(), 4u);
}

TEST_F(InvokeTest, InvokeByOperationNameAndCancelAll) {
    CoreProbe* p = MakeProbe("R");
    p->Invoke("Poke", 0.5f);
    p->InvokeRepeating("Poke", 0.f, 1.f);
    engine.RunSeconds(1.5);
    // The call with no delay still comes after Start, so it waits for the first frame. The next
    // repeat would be due at 2 s, beyond the 1.5 s run.
    EXPECT_THAT(Journal(), ElementsAre("R.Start", "R.Poke", "R.Poke", "R.Poke"));  // 0 s, 0.5 s, 1 s
    p->CancelInvoke();
    EXPECT_FALSE(p->IsInvoking("Poke"));
    ClearJournal();
    engine.RunSeconds(2);
    EXPECT_THAT(Journal(), IsEmpty());
}

}  // namespace
}  // namespace engine::testing
