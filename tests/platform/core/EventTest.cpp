// Broadcast order and changes to the subscriber list made during a broadcast.
#include "platform/core/Event.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

// Checks whom a broadcast calls, in what order, and how a Connection governs the life of a
// subscription. Subscribe hands back a Connection, and releasing or destroying it removes the
// handler, so the tests keep their connections in local variables. Handlers record their calls,
// and the record shows which Invoke reached whom.
TEST(Event, BroadcastCallsHandlersInSubscriptionOrder) {
    Event<int> ev;
    std::vector<std::string> calls;
    Connection a = ev.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    Connection b = ev.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    ev.Invoke(1);
    b.Release();
    ev.Invoke(2);
    {
        Connection scoped = ev.Subscribe([&](int) { calls.push_back("scoped"); });
        ev.Invoke(3);
    }  // released with its connection
    ev.Invoke(4);
    EXPECT_THAT(calls, ElementsAre("a1", "b1", "a2", "a3", "scoped", "a4"));
}

TEST(Event, UnsubscribingDuringABroadcastIsSafeAndNewSubscribersWait) {
    Event<> ev;
    std::vector<std::string> calls;
    // Declared ahead of the handlers, which capture them by reference and release or assign them
    // in mid-broadcast.
    Connection self, victim, late;
    std::optional<Connection> temporary;
    Connection first = ev.Subscribe([&] {
        calls.push_back("first");
        victim.Release();  // another handler, later in the list
        // The guard keeps the second broadcast from subscribing again, which would put a fresh
        // handler in place of the one due to be called.
        if (!late.Connected()) late = ev.Subscribe([&] { calls.push_back("late"); });
    });
    self = ev.Subscribe([&] {
        calls.push_back("self");
        self.Release();
    });
    victim = ev.Subscribe([&] { calls.push_back("victim"); });
    Connection last = ev.Subscribe([&] { calls.push_back("last"); });
    ev.Invoke();
    EXPECT_THAT(calls, ElementsAre("first", "self", "last"));
    calls.clear();
    ev.Invoke();
    EXPECT_THAT(calls, ElementsAre("first", "last", "late"));
    // Left are first, last and late.
    EXPECT_EQ(ev.HandlerCount(), 3u);
}

TEST(Event, CopiesStartWithoutHandlers) {
    Event<> ev;
    int calls = 0;
    Connection c = ev.Subscribe([&] { ++calls; });
    Event<> copy = ev;
    copy.Invoke();
    EXPECT_EQ(calls, 0);
    Connection copied = c;  // a copied connection is empty and does not release the original
    copied.Release();
    ev.Invoke();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
