/*
 * Drives two toggles of one group from code and through pointer events, and compares the calls
 * their listeners receive with the expected order. Both listeners write to one shared log, which
 * is emptied between steps so that a check sees just the calls of its own step.
 */
#include "support/UiFixture.h"

#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

#include <string>
#include <vector>

namespace engine::testing {

using ToggleGroupOrder = UiFixture;

TEST_F(ToggleGroupOrder, SwitchingTurnsTheOldOneOffBeforeTheNewOneOn) {
    GameObject* canvas = MakeCanvas();
    auto* group = MakePanel(canvas, "group", {0, 0}, {600, 200})->AddComponent<ToggleGroup>();
    group->allowSwitchOff = true;
    std::vector<std::string> log;
    std::vector<Connection> listening;
    auto make = [&](const char* name, float x) {
        auto* t = MakePanel(&group->gameObject(), name, {x, 0}, {200, 200})->AddComponent<Toggle>();
        t->SetGroup(group);
        std::string n = name;
        // An entry is marked stale if isOn() disagrees with the value passed, so the expected log
        // also proves that the state changes before the listener hears of it.
        listening.push_back(t->onValueChanged.AddListener(
            [&log, n, t](bool on) { log.push_back(n + (on ? " on" : " off") + (t->isOn() == on ? "" : " (stale)")); }));
        return t;
    };
    Toggle* a = make("A", -200);
    Toggle* b = make("B", 200);
    engine.Frame(1.0 / 60);

    a->SetIsOn(true);
    b->SetIsOn(true);
    EXPECT_EQ(log, (std::vector<std::string>{"A on", "A off", "B on"}));
    EXPECT_FALSE(a->isOn());

    log.clear();
    b->SetIsOnWithoutNotify(false);
    a->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(log.empty());

    // A click on the toggle that is on switches it off only when the group allows it.
    events().PointerDown({340, 960});
    events().PointerUp({340, 960});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"A off"}));
    group->allowSwitchOff = false;
    b->SetIsOn(true);
    log.clear();
    // B lies 200 to the right of the canvas centre: 540 + 200 = 740.
    events().PointerDown({740, 960});
    events().PointerUp({740, 960});
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(b->isOn());
    EXPECT_TRUE(log.empty());
}

}  // namespace engine::testing
