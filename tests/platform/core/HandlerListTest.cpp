// Bindings written in data call their operation with the fixed argument or the raised one;
// listeners added in code come after and are the only ones RemoveAllListeners takes away.
#include "platform/core/EngineFixture.h"

#include <gmock/gmock.h>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class HandlerListTest : public EngineFixture {};

TEST_F(HandlerListTest, PersistentBindingsUseTheFixedOrTheRaisedArgument) {
    // Covers the ways a binding gets its argument: a fixed number, text, object or flag, the
    // raised value when none is written, and no argument at all. The last target is the GameObject
    // itself instead of a component on it.
    Build(R"({"objects": [
      {"name": "Sender", "components": [{"type": "CoreProbe", "quiet": true, "OnPoke": [
        {"target": "Recv", "component": "CoreProbe", "operation": "PokeWith", "argument": 5},
        {"target": "Recv", "component": "CoreProbe", "operation": "PokeWith"},
        {"target": "Recv", "component": "CoreProbe", "operation": "Poke"},
        {"target": "Recv", "component": "CoreProbe", "operation": "Say", "argument": "hi"},
        {"target": "Recv", "component": "CoreProbe", "operation": "Point", "argument": {"object": "Sender"}},
        {"target": "Recv/Kid", "component": "GameObject", "operation": "SetActive", "argument": false}]}]},
      {"name": "Recv", "components": [{"type": "CoreProbe", "quiet": true}],
       "children": [{"name": "Kid", "components": [{"type": "CoreProbe"}]}]}
    ]})");
    CoreProbe* sender = ProbeOf("Sender");
    ASSERT_NE(sender, nullptr);
    std::vector<int> heard;
    const Connection hearing = sender->OnPoke.AddListener([&](int v) { heard.push_back(v); });
    ClearJournal();
    sender->OnPoke.Invoke(9);
    // With 9 raised, the first binding still passes its fixed 5 and the second passes 9. SetActive
    // writes no line of its own, but switching Kid off shows as its OnDisable.
    EXPECT_THAT(Journal(), ElementsAre("Recv.PokeWith:5", "Recv.PokeWith:9", "Recv.Poke", "Recv.Say:hi",
                                       "Recv.Point:Sender", "Kid.OnDisable"));
    EXPECT_THAT(heard, ElementsAre(9));

    sender->OnPoke.RemoveAllListeners();
    EXPECT_EQ(sender->OnPoke.ListenerCount(), 0u);
    // Bindings from data are kept apart from listeners added in code, so all six survive the
    // removal.
    EXPECT_EQ(sender->OnPoke.PersistentCount(), 6u);
    ClearJournal();
    // All six bindings run again, but switching off an inactive Kid raises no callback, which
    // leaves five lines.
    sender->OnPoke.Invoke(1);
    EXPECT_EQ(Journal().size(), 5u);  // Kid is already off
    EXPECT_THAT(heard, ElementsAre(9));
}

TEST_F(HandlerListTest, ListenerAddedDuringInvokeWaitsForTheNextOne) {
    HandlerList<int> list;
    std::vector<std::string> calls;
    Connection added;
    const Connection first = list.AddListener([&](int v) {
        calls.push_back("first" + std::to_string(v));
        // The connection is empty until the first call, so this adds one listener in total;
        // without the check each Invoke would add another.
        if (!added.Connected()) added = list.AddListener([&](int w) { calls.push_back("added" + std::to_string(w)); });
    });
    Connection second = list.AddListener([&](int v) { calls.push_back("second" + std::to_string(v)); });
    list.Invoke(1);
    // Takes the second listener out between the calls, so only "first" and "added" hear the 2.
    second.Release();
    list.Invoke(2);
    // There is no "added1": a listener added while the list is being called is left out of that
    // round.
    EXPECT_THAT(calls, ElementsAre("first1", "second1", "first2", "added2"));
}

TEST_F(HandlerListTest, ABindingThatRewritesItsOwnListEndsThatCallSafely) {
    // The first binding replaces the list it is called from with one new binding: the bindings
    // that were removed are not called, and the new one waits for the next call.
    Build(R"({"objects": [
      {"name": "Sender", "components": [{"type": "CoreProbe", "quiet": true, "OnPoke": [
        {"target": "Sender", "component": "CoreProbe", "operation": "Hook"},
        {"target": "Recv", "component": "CoreProbe", "operation": "Poke"},
        {"target": "Recv", "component": "CoreProbe", "operation": "PokeWith"}]}]},
      {"name": "Recv", "components": [{"type": "CoreProbe", "quiet": true}]}
    ]})");
    CoreProbe* sender = ProbeOf("Sender");
    ASSERT_NE(sender, nullptr);
    sender->onHook = [](CoreProbe& self) {
        // Removes the very binding that is running now, so Invoke must not go back to its old
        // entries after this returns.
        self.OnPoke.persistent.clear();
        self.OnPoke.AddPersistent(GameObject::Find("Recv"), "CoreProbe", "Say", Value(std::string("again")));
    };
    ClearJournal();
    sender->OnPoke.Invoke(3);
    // Neither the two removed bindings nor the new one may run in this round.
    EXPECT_THAT(Journal(), ElementsAre("Sender.Hook"));
    ClearJournal();
    sender->OnPoke.Invoke(4);
    // The hook's binding is gone, so the list is not rewritten again, and Say gets its fixed text
    // instead of the raised 4.
    EXPECT_THAT(Journal(), ElementsAre("Recv.Say:again"));
}

TEST_F(HandlerListTest, MissingTargetIsLoggedAndTheOthersStillRun) {
    // "Gone" exists while the scene is built, so its binding is bound to a real object that
    // disappears only later.
    Build(R"({"objects": [
      {"name": "Sender", "components": [{"type": "CoreProbe", "quiet": true, "OnPoke": [
        {"target": "Gone", "component": "CoreProbe", "operation": "Poke"},
        {"target": "Recv", "component": "CoreProbe", "operation": "Poke"}]}]},
      {"name": "Gone", "components": [{"type": "CoreProbe", "quiet": true}]},
      {"name": "Recv", "components": [{"type": "CoreProbe", "quiet": true}]}
    ]})");
    Destroy(GameObject::Find("Gone"));
    // Destroy takes effect at the end of a frame, so one must pass before the target is really
    // missing.
    engine.Frame(1.0 / 60);
    ClearJournal();
    ProbeOf("Sender")->OnPoke.Invoke(0);
    EXPECT_THAT(Journal(), ElementsAre("Recv.Poke"));
    // The message has spaces, so Journal() leaves it out and the whole log is searched. It still
    // names the target, although the object no longer exists.
    EXPECT_TRUE(log.Contains("handler target 'Gone' is missing (CoreProbe.Poke)"));
}

}  // namespace
}  // namespace engine::testing
