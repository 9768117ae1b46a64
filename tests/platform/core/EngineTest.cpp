// Lifecycle order, activation, deferred destruction and scene changes, stepped frame by frame.
#include "platform/core/EngineFixture.h"
#include "platform/core/SceneManager.h"

#include <gmock/gmock.h>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class EngineTest : public EngineFixture {};

TEST_F(EngineTest, LoadedSceneWakesEveryObjectBeforeAnyStart) {
    // Awake and OnEnable come as a pair for each object, parent before child, and all of them run
    // inside this call. Start waits for the next frame.
    ASSERT_TRUE(engine.LoadSceneNow("lifecycle"));
    EXPECT_EQ(engine.activeSceneName(), "lifecycle");
    // "Off" is inactive: it is neither awoken nor enabled.
    EXPECT_THAT(Journal(), ElementsAre("A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable"));
    ClearJournal();
    engine.Frame(1.0 / 60);
    // Each phase passes over all objects before the next phase begins, in the same order as they
    // were awoken.
    EXPECT_THAT(Journal(), ElementsAre("A.Start", "B.Start", "C.Start", "A.Update", "B.Update", "C.Update",
                                       "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"));
}

TEST_F(EngineTest, InstantiatedTreeWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    ASSERT_TRUE(engine.LoadSceneNow("next"));
    // Uses up frame 1, so that N has started and the next call is frame 2, the one the hook waits
    // for.
    engine.Frame(1.0 / 60);
    GameObject* tank = AssetDatabase::LoadTemplate("templates/tank.json");
    ASSERT_NE(tank, nullptr);
    ProbeOf("N")->onUpdate = [tank](CoreProbe& self) {
        // The hook runs on each update of N; without this check frame 3 would make another tank.
        if (Time::frameCount == 2) {
            Instantiate(*tank);
            self.Note("made");
        }
    };
    ClearJournal();
    engine.Frame(1.0 / 60);
    // The copy's wake-up lines stand between N.Update and N.made, so they ran inside Instantiate.
    // The new objects get no LateUpdate in this frame because they have not started yet.
    EXPECT_THAT(Journal(), ElementsAre("N.Update", "Tank(Clone).Awake", "Tank(Clone).OnEnable", "Turret.Awake",
                                       "Turret.OnEnable", "N.made", "N.LateUpdate"));
    ClearJournal();
    engine.Frame(1.0 / 60);
    // Both pending Starts run at the head of the frame, even before the Update of N, which is
    // older.
    EXPECT_THAT(Journal(), ElementsAre("Tank(Clone).Start", "Turret.Start", "N.Update", "Tank(Clone).Update",
                                       "Turret.Update", "N.LateUpdate", "Tank(Clone).LateUpdate", "Turret.LateUpdate"));
}

TEST_F(EngineTest, SetActiveSwitchesTheWholeSubtreeAtOnce) {
    ASSERT_TRUE(engine.LoadSceneNow("lifecycle"));
    engine.Frame(1.0 / 60);
    GameObject* b = GameObject::Find("B");
    GameObject* c = GameObject::Find("B/C");
    ASSERT_TRUE(b && c);
    ClearJournal();
    b->SetActive(false);
    // Switching off goes from parent to child, unlike destruction, where the child goes first.
    EXPECT_THAT(Journal(), ElementsAre("B.OnDisable", "C.OnDisable"));
    EXPECT_FALSE(c->activeInHierarchy());
    // C's own flag is untouched; it is inactive only through its parent.
    EXPECT_TRUE(c->activeSelf());
    EXPECT_EQ(GameObject::Find("B"), nullptr);  // finding sees active objects only

    ClearJournal();
    engine.Frame(1.0 / 60);
    EXPECT_THAT(Journal(), ElementsAre("A.Update", "A.LateUpdate"));

    // A child switched off on its own stays off when its parent comes back.
    c->SetActive(false);
    ClearJournal();
    b->SetActive(true);
    // C cleared its own flag while B was off, so B's return leaves it disabled. B is not awoken
    // again either, only enabled.
    EXPECT_THAT(Journal(), ElementsAre("B.OnEnable"));
    ClearJournal();
    c->SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("C.OnEnable"));

    // The inactive object of the scene is awoken when it is first switched on.
    ClearJournal();
    // The true argument lets the search reach inactive objects, which GameObject::Find passes
    // over.
    engine.FindByPath("Off", true)->SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("Off.Awake", "Off.OnEnable"));
}

TEST_F(EngineTest, DestroyTakesEffectAtTheEndOfTheFrameWithTheChildren) {
    ASSERT_TRUE(engine.LoadSceneNow("lifecycle"));
    engine.Frame(1.0 / 60);
    GameObject* b = GameObject::Find("B");
    // These references turn false once their object is destroyed, so they can be tested safely
    // afterwards, unlike the raw pointer b.
    Ref<GameObject> bRef = b;
    Ref<GameObject> cRef = GameObject::Find("B/C");
    Ref<GameObject> offRef = engine.FindByPath("Off", true);
    // Stays -1 if the hook never runs, so the check for 1 below also proves that it did.
    int childrenDuringFrame = -1;
    ProbeOf("A")->onUpdate = [&](CoreProbe& self) {
        Destroy(b);
        Destroy(offRef.get());
        // Reading through b is still valid here because Destroy only marks the object; C is still
        // attached and counted.
        childrenDuringFrame = b->transform.childCount();
        self.Note(bRef && cRef ? "stillThere" : "gone");
    };
    ClearJournal();
    engine.Frame(1.0 / 60);
    EXPECT_EQ(childrenDuringFrame, 1);
    // Marked objects get no further Update; children go before their parent; "Off" was never
    // awoken, so it gets no OnDestroy.
    EXPECT_THAT(Journal(), ElementsAre("A.Update", "A.stillThere", "A.LateUpdate", "C.OnDisable", "C.OnDestroy",
                                       "B.OnDisable", "B.OnDestroy"));
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(cRef);
    EXPECT_FALSE(offRef);
    EXPECT_EQ(engine.FindByPath("B", true), nullptr);
}

TEST_F(EngineTest, ObjectMarkedForDestructionNeverStarts) {
    ASSERT_TRUE(engine.LoadSceneNow("next"));
    engine.Frame(1.0 / 60);
    ProbeOf("N")->onUpdate = [](CoreProbe& self) {
        if (Time::frameCount != 2) return;
        GameObject* go = GameObject::Create("Short");
        // The component wakes inside AddComponent, before quiet is set. Start is logged whether
        // quiet or not, so its absence from the journal proves that it never ran.
        go->AddComponent<CoreProbe>()->quiet = true;
        Destroy(go);
        self.Note("made");
    };
    ClearJournal();
    // The second frame shows that nothing of the destroyed object is left to be called.
    engine.RunFrames(2);
    EXPECT_THAT(Journal(), ElementsAre("N.Update", "Short.Awake", "Short.OnEnable", "N.made", "N.LateUpdate",
                                       "Short.OnDisable", "Short.OnDestroy", "N.Update", "N.LateUpdate"));
}

TEST_F(EngineTest, RequestedSceneReplacesTheCurrentOneAfterTheFrame) {
    ASSERT_TRUE(engine.LoadSceneNow("lifecycle"));
    engine.FindByPath("Off", true)->SetActive(false);
    engine.Frame(1.0 / 60);
    // This only files a request: B and C still get their Update, and all three their LateUpdate,
    // before the scene changes.
    ProbeOf("A")->onUpdate = [](CoreProbe&) { SceneManager::LoadScene("next"); };
    ClearJournal();
    engine.Frame(1.0 / 60);
    // The old scene is torn down completely, C before its parent B, before N wakes. N then has to
    // wait a frame for its Start.
    EXPECT_THAT(Journal(), ElementsAre("A.Update", "B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate",
                                       "C.LateUpdate", "A.OnDisable", "A.OnDestroy", "C.OnDisable", "C.OnDestroy",
                                       "B.OnDisable", "B.OnDestroy", "N.Awake", "N.OnEnable"));
    EXPECT_EQ(engine.activeSceneName(), "next");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "next");
    // The inactive "Off" logs nothing when it is destroyed, so the root count is what shows that
    // it went too.
    EXPECT_EQ(engine.Roots().size(), 1u);
    ClearJournal();
    engine.Frame(1.0 / 60);
    EXPECT_THAT(Journal(), ElementsAre("N.Start", "N.Update", "N.LateUpdate"));
}

TEST_F(EngineTest, SurvivorsKeepTheirStateAcrossASceneChange) {
    ASSERT_TRUE(engine.LoadSceneNow("lifecycle"));
    engine.Frame(1.0 / 60);
    DontDestroyOnLoad(GameObject::Find("B/C"));  // marks the whole tree from its root
    // Silences the per-frame lines of the survivors, so that the last journal holds only N's
    // callbacks and any unwanted Awake or Start would stand out.
    for (auto* p : {ProbeOf("A"), ProbeOf("B"), ProbeOf("B/C")}) p->quiet = true;
    ClearJournal();
    ASSERT_TRUE(engine.LoadSceneNow("next"));
    // A is the only one to log its removal; B and C pass through the change without even an
    // OnDisable.
    EXPECT_THAT(Journal(), ElementsAre("A.OnDisable", "A.OnDestroy", "N.Awake", "N.OnEnable"));
    ASSERT_NE(GameObject::Find("B/C"), nullptr);
    EXPECT_TRUE(GameObject::Find("B")->persistent());
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    ClearJournal();
    engine.Frame(1.0 / 60);
    // Already started: the survivors run on without a second Awake or Start.
    EXPECT_THAT(Journal(), ElementsAre("N.Start", "N.Update", "N.LateUpdate"));
}

TEST_F(EngineTest, SceneLoadedFromAnUpdateDoesNotDisturbTheRestOfTheFrame) {
    ASSERT_TRUE(engine.LoadSceneNow("lifecycle"));
    engine.Frame(1.0 / 60);
    // The caller survives; the objects after it in the Update pass are gone when it returns.
    DontDestroyOnLoad(GameObject::Find("A"));
    ProbeOf("A")->onUpdate = [this](CoreProbe& self) {
        // Swaps the scene in the middle of the Update pass, destroying B and C, which were next in
        // line. The pass must neither touch them nor pick up N.
        if (engine.activeSceneName() == "lifecycle") engine.LoadSceneNow("next");
        self.onUpdate = nullptr;
    };
    ProbeOf("A")->quiet = true;
    ClearJournal();
    engine.Frame(1.0 / 60);
    // No Update from B or C, and no Start from N until the next frame. A's own line is missing
    // only because it is quiet.
    EXPECT_THAT(Journal(),
                ElementsAre("C.OnDisable", "C.OnDestroy", "B.OnDisable", "B.OnDestroy", "N.Awake", "N.OnEnable"));
    EXPECT_EQ(engine.activeSceneName(), "next");
    ClearJournal();
    engine.Frame(1.0 / 60);
    EXPECT_THAT(Journal(), ElementsAre("N.Start", "N.Update", "N.LateUpdate"));
}

/// Not registered: the frame loop cannot know which callbacks it has and must call them all.
struct Unregistered : CoreProbe {
    void FixedUpdate() override { Note("FixedUpdate"); }
};

TEST_F(EngineTest, ComponentsOfUnregisteredTypesGetEveryCallback) {
    GameObject::Create("U")->AddComponent<Unregistered>();
    ClearJournal();
    // A frame of 0.02 seconds yields exactly one fixed step here, placed after Start and before
    // Update.
    engine.Frame(0.02);
    EXPECT_THAT(Journal(), ElementsAre("U.Start", "U.FixedUpdate", "U.Update", "U.LateUpdate"));
}

TEST_F(EngineTest, QuitRunsQuitCallbacksThenDestroysEverything) {
    ASSERT_TRUE(engine.LoadSceneNow("next"));
    engine.Frame(1.0 / 60);
    bool handlerRan = false;
    // The check inside the handler fixes its place in the order: after the components'
    // OnApplicationQuit and before any object is disabled or destroyed.
    Connection c = engine.quitting.Subscribe([&] {
        handlerRan = true;
        EXPECT_THAT(Journal(), ElementsAre("N.OnApplicationQuit"));
    });
    ClearJournal();
    engine.Shutdown();
    EXPECT_TRUE(handlerRan);
    EXPECT_THAT(Journal(), ElementsAre("N.OnApplicationQuit", "N.OnDisable", "N.OnDestroy"));
    EXPECT_THAT(engine.Roots(), IsEmpty());
}

TEST_F(EngineTest, NestedEngineKeepsItsOwnObjectsAndTime) {
    GameObject* outerObject = GameObject::Create("Outer");
    engine.RunFrames(30);
    // A scale other than the default 1 makes it visible whether the inner engine starts fresh and
    // whether this value comes back afterwards.
    Time::timeScale = 0.5f;
    engine.RunFrames(30);
    // A copy taken before the inner engine exists, since the static Time values follow whichever
    // engine is current.
    const Clock before = engine.clock();
    {
        Engine inner;
        EXPECT_EQ(&Engine::Current(), &inner);
        EXPECT_EQ(Time::frameCount, 0u);
        EXPECT_EQ(Time::timeScale, 1.f);
        GameObject::Create("Inner");
        Time::timeScale = 2.f;
        inner.RunFrames(90);
        // 90 frames of 1/60 second make 1.5 seconds, doubled by the time scale to 3.0.
        EXPECT_DOUBLE_EQ(Time::timeAsDouble, 3.0);
        EXPECT_EQ(GameObject::Find("Outer"), nullptr);
    }
    // The end of the inner scope makes the outer engine current again, with its clock and objects
    // as they were left.
    EXPECT_EQ(&Engine::Current(), &engine);
    EXPECT_EQ(Time::frameCount, before.frameCount);
    EXPECT_DOUBLE_EQ(Time::timeAsDouble, before.timeAsDouble);
    EXPECT_FLOAT_EQ(Time::time, before.time);
    EXPECT_FLOAT_EQ(Time::deltaTime, before.deltaTime);
    EXPECT_EQ(Time::timeScale, 0.5f);
    EXPECT_EQ(GameObject::Find("Outer"), outerObject);
    EXPECT_EQ(GameObject::Find("Inner"), nullptr);
    engine.Frame(1.0 / 60);
    // The outer engine counts on from its own frame number, not from the inner engine's 90.
    EXPECT_EQ(Time::frameCount, before.frameCount + 1);
}

// Does not use EngineFixture, because the fixture holds a running engine and this test needs none.
TEST(EngineCurrent, WithoutARunningEngineIsAnErrorNotANewEngine) {
    ASSERT_EQ(Engine::TryCurrent(), nullptr);
    Log::Capture log;
    EXPECT_THROW((void)Engine::Current(), NoEngineError);
    EXPECT_THROW(GameObject::Create("Orphan"), NoEngineError);
    EXPECT_TRUE(log.Contains("Engine::Current(): no engine is running"));
    EXPECT_EQ(Engine::TryCurrent(), nullptr);  // nothing made on the side
    {
        Engine engine;
        EXPECT_NE(GameObject::Create("Owned"), nullptr);
    }
    // Once the engine's scope ends there is no current engine, so the error comes back.
    EXPECT_THROW((void)Engine::Current(), NoEngineError);
}

}  // namespace
}  // namespace engine::testing
