/*
 * Drives an on-screen joystick through simulated pointer events and checks what it reports, how it
 * moves its knob and how it dims the scene. The fixture builds a panel with the knob inside it, a
 * separate dimmer object, and subscriptions that write the joystick's events into one shared log
 * as text. Most tests press, move and release through the event system, run frames, then compare
 * the log or the component state. The last test wires the joystick through to a turret head and a
 * shot counter.
 */
#include "support/UiFixture.h"

#include "platform/core/Reflector.h"
#include "platform/render/Material.h"
#include "platform/ui/PointerEventData.h"
#include "support/Printers.h"
#include "turret/AimTurret.h"
#include "turret/MobileJoystick.h"
#include "turret/PlayerInput.h"
#include "turret/TankController.h"
#include "turret/ToogleDarkness.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace tankrank;

namespace turret_testing {

using engine::Vector2;

class JoystickInput : public engine::testing::UiFixture {
protected:
    // The material is assigned before the closing frame, so the dimmer already has one when its
    // first update runs.
    JoystickInput() {
        engine::GameObject* canvas = MakeCanvas();
        base = MakePanel(canvas, "Joystick", {0, 0}, {300, 300});
        knobObj = MakePanel(base, "Knob", {0, 0}, {120, 120});
        joystick = knobObj->AddComponent<MobileJoystick>();
        dark = engine::GameObject::Create("Dimmer")->AddComponent<ToogleDarkness>();
        dark->_material = std::make_shared<engine::Material>();
        moveConn = joystick->OnMove.Subscribe([this](Vector2 v) { log.push_back("move " + Str(v)); });
        upConn = joystick->OnUp.Subscribe([this] { log.push_back("up"); });
        downConn = joystick->OnDown.Subscribe([this] { log.push_back("down"); });
        cancelConn = joystick->OnCancel.Subscribe([this] { log.push_back("cancel"); });
        engine.Frame(1.0 / 60);
    }
    // The casts truncate towards zero, so only whole components survive: a diagonal direction of
    // 0.7,0.7 would log as 0,0. Tests that compare moves therefore drag along an axis.
    static std::string Str(Vector2 v) { return std::to_string(int(v.x)) + "," + std::to_string(int(v.y)); }
    engine::RectTransform& knob() { return *knobObj->GetComponent<engine::RectTransform>(); }

    engine::GameObject* base = nullptr;
    engine::GameObject* knobObj = nullptr;
    MobileJoystick* joystick = nullptr;
    ToogleDarkness* dark = nullptr;
    std::vector<std::string> log;
    engine::Connection moveConn, upConn, downConn, cancelConn;
    const Vector2 centre{540, 960};
};

// Drags of 30 and 300 units both log 1,0, and a pointer back on the press point logs 0,0, where
// there is no length to divide by.
TEST_F(JoystickInput, DirectionIsTheUnitVectorFromThePressPointWhateverTheDistance) {
    events().PointerDown(centre);
    events().PointerMove(centre + Vector2{30, 0});
    events().PointerMove(centre + Vector2{300, 0});
    events().PointerMove(centre);
    events().PointerMove(centre + Vector2{0, 200});
    events().PointerUp(centre + Vector2{0, 200});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "move 1,0", "move 1,0", "move 0,0", "move 0,1", "up"}));
    EXPECT_EQ(knob().anchoredPosition, Vector2(0, 0));  // recentred on release
    EXPECT_TRUE(dark->isPressed);
}

// A release near the press point is an aim given up: a tap, or a drag brought back into the
// zone, fires nothing (no OnUp) and lights the scene again; just outside the zone it fires.
TEST_F(JoystickInput, AReleaseInsideTheCancelZoneFiresNothing) {
    const float scale = 1;  // the fixture's canvas: one unit a pixel
    struct Row {
        const char* name;
        std::vector<Vector2> drags;  // from the press point
        // Also measured from the press point. The second row's 10,20 is about 22.4 units away,
        // which has to fall within the cancel radius.
        Vector2 release;
        const char* last;
    } rows[] = {
        {"a tap", {}, {0, 0}, "cancel"},
        {"a drag brought back", {{0, 150}, {10, 20}}, {10, 20}, "cancel"},
        {"a release just outside", {{0, 150}}, {0, (float(joystick->cancelRadius) + 2) * scale}, "up"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        log.clear();
        // A release that fires leaves this flag set, so each row clears it and does not depend on
        // the row before.
        dark->isPressed = false;
        events().PointerDown(centre);
        for (Vector2 d : r.drags) events().PointerMove(centre + d);
        events().PointerUp(centre + r.release);
        engine.Frame(1.0 / 60);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), r.last);
        // The last entry alone would miss a shot logged ahead of the cancel, so the whole log is
        // counted.
        EXPECT_EQ(std::count(log.begin(), log.end(), "up"), std::string(r.last) == "up" ? 1 : 0);
        EXPECT_EQ(dark->isPressed, std::string(r.last) == "up");
    }
}

// An offset of 40 moves the knob 20; 250 would give 125 and is held at 50, with the same limit to
// the left.
TEST_F(JoystickInput, KnobFollowsHalfThePointerOffsetUpToFiftyUnits) {
    struct Row {
        float pointer;  // units right of the knob's own centre
        float knobX;
    };
    for (const Row row : {Row{250, 50}, Row{40, 20}, Row{-100, -50}}) {
        knob().anchoredPosition = {0, 0};
        // The offset is taken from the knob's current centre, so the reset position has to be laid
        // out before the next drag is measured.
        engine::CanvasSystem::Current()->Layout();
        engine::PointerEventData e;
        e.position = centre + Vector2{row.pointer, 0};
        joystick->OnDrag(e);
        EXPECT_NEAR(knob().anchoredPosition.x, row.knobX, 1e-3f) << row.pointer;
        EXPECT_NEAR(knob().anchoredPosition.y, 0, 1e-3f);
    }
}

TEST_F(JoystickInput, SetInteractionShowsAndHidesTheWholeJoystick) {
    MobileJoystick::Instance->SetInteraction(false);
    EXPECT_FALSE(base->activeSelf());
    events().PointerDown(centre);
    events().PointerUp(centre);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(log.empty());  // hidden: no pointer events
    MobileJoystick::Instance->SetInteraction(true);
    EXPECT_TRUE(base->activeSelf());
}

// Each frame changes the value by 0.01: one gives 0.99, fifty reach 0.5, and the last ten of the
// sixty hold there. Brightening takes ten frames to 0.6 and forty more to 1, where it stops.
TEST_F(JoystickInput, DimmingTakesFiftyFramesAndBrightensBackPerFrame) {
    events().PointerDown(centre);
    engine.RunFrames(1);
    EXPECT_NEAR(dark->alphaValue, 0.99f, 1e-4f);
    engine.RunFrames(59);
    EXPECT_FLOAT_EQ(dark->alphaValue, 0.5f);
    EXPECT_EQ(dark->_material->color, engine::Color(0.5f, 0.5f, 0.5f, 1));
    dark->isPressed = false;
    engine.RunFrames(10);
    EXPECT_NEAR(dark->alphaValue, 0.6f, 1e-4f);
    engine.RunFrames(60);
    EXPECT_FLOAT_EQ(dark->alphaValue, 1);
}

TEST_F(JoystickInput, PlayerInputBindingsTurnTheHeadAndFire) {
    engine::GameObject* tank = engine::GameObject::Create("Tank");
    auto* ctrl = tank->AddComponent<TankController>();
    auto* head = engine::GameObject::Create("Head", &tank->transform)->AddComponent<AimTurret>();
    auto* input = engine::GameObject::Create("PlayerInput")->AddComponent<PlayerInput>();
    input->OnRotateTurret.AddPersistent(tank, "TankController", "HandleTurretMovement");
    int shots = 0;
    const engine::Connection shooting = input->OnShoot.AddListener([&] { ++shots; });
    // The controller has found its turret head by the end of this frame; the drag below needs that
    // link to turn anything.
    engine.Frame(1.0 / 60);
    ASSERT_EQ(ctrl->aimTurret, head);

    events().PointerDown(centre);
    events().PointerMove(centre + Vector2{200, 0});
    events().PointerUp(centre + Vector2{200, 0});
    engine.Frame(1.0 / 60);
    // Zero rotation faces up, so aiming right is a quarter turn clockwise, which is negative.
    EXPECT_NEAR(head->transform().rotation(), -90, 1e-3f);
    EXPECT_EQ(shots, 1);
}

}  // namespace turret_testing
