#include "support/UiFixture.h"

#include "platform/core/Reflector.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventHandlers.h"
#include "support/Printers.h"

#include <string>
#include <vector>

namespace engine::testing {

/// Records the pointer events it gets, as the touch joystick would use them.
class PointerProbe : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
    ENGINE_COMPONENT(PointerProbe, Component)
public:
    std::vector<std::string> log;
    void OnPointerDown(PointerEventData& e) override { log.push_back("down " + Str(e.position)); }
    void OnDrag(PointerEventData& e) override { log.push_back("drag " + Str(e.position)); }
    void OnPointerUp(PointerEventData& e) override { log.push_back("up " + Str(e.position)); }
    static std::string Str(Vector2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
};
ENGINE_REGISTER_TEST_COMPONENT(PointerProbe)

using EventSystemRouting = UiFixture;

TEST_F(EventSystemRouting, TopmostTargetWinsAndHiddenOnesAreSkipped) {
    GameObject* canvas = MakeCanvas();
    GameObject* back = MakePanel(canvas, "back", {0, 0}, {600, 600});
    GameObject* front = MakePanel(canvas, "front", {0, 0}, {400, 400});
    GameObject* child = MakePanel(back, "child", {0, 0}, {200, 200});
    const Vector2 centre{540, 960};

    EXPECT_EQ(HitAt(centre), front);  // a later sibling covers the earlier one and its children
    EXPECT_EQ(HitAt({540 + 250, 960}), back);
    front->transform.localScale = Vector3(0, 0, 1);
    EXPECT_EQ(HitAt(centre), child);  // scale 0: not hit; a child lies over its parent
    child->SetActive(false);
    EXPECT_EQ(HitAt(centre), back);
    back->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(HitAt(centre), nullptr);

    // A canvas with a higher sortingOrder lies over one created later with a lower order.
    GameObject* top = MakeCanvas("Top", 5);
    GameObject* low = MakeCanvas("Low", 1);
    GameObject* onTop = MakePanel(top, "onTop", {0, 0}, {100, 100});
    MakePanel(low, "onLow", {0, 0}, {100, 100});
    EXPECT_EQ(HitAt(centre), onTop);
}

TEST_F(EventSystemRouting, PressKeepsItsDragAndReleaseWhereverThePointerGoes) {
    GameObject* canvas = MakeCanvas();
    GameObject* other = MakePanel(canvas, "button", {300, 0}, {200, 200});
    int clicks = 0;
    const Connection clicked = other->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    GameObject* knob = MakePanel(canvas, "knob", {0, 0}, {200, 200});
    auto* probe = knob->AddComponent<PointerProbe>();
    engine.Frame(1.0 / 60);

    events().PointerDown({540, 960});
    events().PointerMove({545, 960});  // inside the drag threshold: no drag yet
    events().PointerMove({600, 960});
    events().PointerMove({840, 960});  // over the button now
    events().PointerUp({840, 960});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"down 540,960", "drag 600,960", "drag 840,960", "up 840,960"}));
    EXPECT_EQ(clicks, 0);

    // A tap without movement: press and release, no drag.
    probe->log.clear();
    events().PointerDown({540, 960});
    events().PointerUp({540, 960});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"down 540,960", "up 540,960"}));

    // A hidden joystick gets nothing; the click lands on the button.
    knob->SetActive(false);
    events().PointerDown({840, 960});
    events().PointerUp({840, 960});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->log.size(), 2u);
}

TEST_F(EventSystemRouting, ButtonClicksOnlyWhenReleasedOverItAndInteractable) {
    GameObject* canvas = MakeCanvas();
    GameObject* go = MakePanel(canvas, "button", {0, 0}, {200, 100});
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    const Connection clicked = button->onClick.AddListener([&] { ++clicks; });
    engine.Frame(1.0 / 60);

    events().PointerDown({540, 960});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(go->GetComponent<Image>()->tint, button->colors.pressedColor);
    events().PointerUp({540, 960});
    events().PointerDown({540, 960});
    events().PointerUp({900, 960});  // slid off before lifting
    engine.Frame(1.0 / 60);
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    events().PointerDown({540, 960});
    events().PointerUp({540, 960});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(go->GetComponent<Image>()->tint, button->colors.disabledColor);
}

}  // namespace engine::testing
