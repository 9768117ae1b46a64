// The launcher's controls: the floating joystick's knob, aiming, firing (also mirrored), the aim
// line, and the ammunition modes with their buttons.
#include "launcher/LauncherFixture.h"

#include "launcher/AmmoScriptableObject.h"
#include "launcher/Ammo_Selector.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"
#include "support/Printers.h"

#include <memory>
#include <vector>

using namespace tankrank;

namespace launcher_testing {
namespace {

using engine::PointerEventData;

// Drives the launcher's controls by direct calls and injected touches, then reads back positions,
// velocities and line points. Joystick and launcher are created separately and never connected by
// the tests, yet a drag on one must turn the other. Each test runs a frame after building its
// objects and before checking them. The ammunition tests use a larger setup with three buttons and
// two modes, so that the last button has nothing behind it.
class Launcher : public LauncherFixture {};

PointerEventData At(Vector2 p) {
    PointerEventData e;
    e.position = p;
    return e;
}

TEST_F(Launcher, KnobStaysWithinAQuarterOfTheBackgroundHeightOfThePressPoint) {
    MovementJoystick* js = MakeJoystick(200);
    Frames(1);
    // A quarter of the 200-unit background height.
    EXPECT_FLOAT_EQ(js->joystickRadius, 50);
    const Vector2 press{600, 900};  // off the background's centre: the knob jumps to the finger
    PointerEventData down = At(press);
    js->OnPointerDown(down);
    EXPECT_NEAR(engine::Vector3::Distance(KnobPosition(*js), {press.x, press.y, 0}), 0, 1e-3f);

    struct Row {
        Vector2 drag;
        Vector2 knobOffset;
    };
    // Drags up to 50 units are followed exactly; longer ones keep their direction and are cut to
    // 50. For (-300, 400) the length is 500, so the offset is scaled by 50 / 500 to (-30, 40).
    for (const Row row : {Row{{30, 0}, {30, 0}}, Row{{0, -30}, {0, -30}}, Row{{300, 0}, {50, 0}},
                          Row{{-300, 400}, {-30, 40}}, Row{{0, 0}, {0, 0}}}) {
        js->Drag(At(press + row.drag));
        const engine::Vector3 k = KnobPosition(*js);
        EXPECT_NEAR(k.x - press.x, row.knobOffset.x, 1e-3f) << row.drag.x << "," << row.drag.y;
        EXPECT_NEAR(k.y - press.y, row.knobOffset.y, 1e-3f) << row.drag.x << "," << row.drag.y;
    }
    js->PointerUp();
    const engine::Vector3 home = KnobPosition(*js);
    EXPECT_NEAR(home.x, 540, 1e-3f);  // back on the background's centre
    EXPECT_NEAR(home.y, 960, 1e-3f);
    EXPECT_EQ(js->joystickVec, Vector2::zero());
}

TEST_F(Launcher, DragTurnsTheHeadSoThatItsUpFollowsTheDrag) {
    PlayerInputController* launcher = MakeLauncher();
    MovementJoystick* js = MakeJoystick();
    Frames(1);
    struct Row {
        Vector2 drag;
        float rotation;
    };
    // Angles run counterclockwise from straight up, so a drag to the right gives -90 and one to
    // the left 90.
    for (const Row row : {Row{{1, 0}, -90}, Row{{0, 1}, 0}, Row{{-1, 0}, 90}, Row{{0, -1}, 180}}) {
        PointerEventData down = At({540, 960});
        js->OnPointerDown(down);
        // Forty units is below the 50-unit limit of the default joystick, so the knob is not
        // clamped here.
        js->Drag(At(Vector2{540, 960} + row.drag * 40.f));
        const float got = launcher->handPos->transform.rotation();
        // Comparing by angular difference accepts equal headings written differently, such as 270
        // and -90.
        EXPECT_NEAR(engine::Mathf::DeltaAngle(got, row.rotation), 0, 1e-3f) << row.drag.x << "," << row.drag.y;
        const Vector2 up = launcher->handPos->transform.up();
        EXPECT_NEAR(Vector2::Distance(up, row.drag), 0, 1e-4f);
    }
    EXPECT_TRUE(launcher->rayLine->enabled());  // aiming shows the line
}

TEST_F(Launcher, AShotLeavesAlongTheMuzzleUpAndBackwardsWhenTheLauncherIsMirrored) {
    struct Row {
        float scaleX;
        float velocityY;
    };
    // A horizontal scale of zero is expected to fire backwards just like a negative one; only the
    // positive row fires forwards.
    for (const Row row : {Row{1, 8}, Row{-1, -8}, Row{0, -8}}) {
        PlayerInputController* launcher = MakeLauncher({0, 0}, row.scaleX);
        launcher->bullet = ProjectileTemplate();
        launcher->bulletSpeed = 8;
        Frames(1);
        // Turns the line on first, so that the check after the shot proves that Shoot turns it
        // off.
        launcher->RayLine(true);
        launcher->Shoot();
        EXPECT_FALSE(launcher->rayLine->enabled());
        // The clone's name differs from the template's, so this finds the shot and not the parked
        // original. No frame has run since the shot, so it is still at the muzzle.
        engine::GameObject* shot = engine::GameObject::Find("Shot(Clone)");
        ASSERT_NE(shot, nullptr);
        EXPECT_NEAR(shot->transform.position().y, 1, 1e-4f);  // at the muzzle
        const Vector2 v = shot->GetComponent<engine::Rigidbody2D>()->velocity;
        EXPECT_NEAR(v.x, 0, 1e-4f) << row.scaleX;
        EXPECT_NEAR(v.y, row.velocityY, 1e-4f) << row.scaleX;
        engine::Destroy(shot);
        engine::Destroy(&launcher->gameObject());
        // Lets the removals finish, so that the next row's search by name cannot return this row's
        // shot.
        Frames(1);
    }
}

TEST_F(Launcher, AimLineBendsAtWallsAndEndsAtAnythingElse) {
    struct Row {
        const char* tag;
        int points;
    };
    // A wall gives three points: muzzle, hit and the end of the return ray. Three reflections are
    // allowed, but the returning ray meets nothing else, so only one bend appears.
    for (const Row row : {Row{"Wall", 3}, Row{"Obstacle", 2}, Row{"Enemy", 2}}) {
        PlayerInputController* launcher = MakeLauncher();
        launcher->reflections = 3;
        launcher->maxLength = 10;
        engine::GameObject* ahead = Box("Ahead", row.tag, {0, 4}, {4, 1});  // face at y = 3.5
        Frames(1);
        engine::LineRenderer& line = *launcher->rayLine;
        ASSERT_EQ(line.positionCount(), row.points) << row.tag;
        EXPECT_NEAR(line.GetPosition(0).y, 1, 1e-4f);
        EXPECT_NEAR(line.GetPosition(1).y, 3.5f, 1e-3f);
        // The muzzle is at y = 1 and the face at 3.5, so 2.5 of the 10 units are used and the line
        // ends at 3.5 - 0.01 - 7.5 = -4.01.
        if (row.points == 3) {
            // Head-on: straight back from 0.01 off the wall, with 10 - 2.5 units left.
            EXPECT_NEAR(line.GetPosition(2).y, 3.5f - 0.01f - 7.5f, 1e-3f);
        }
        engine::Destroy(ahead);
        engine::Destroy(&launcher->gameObject());
        Frames(1);
    }
}

// Three buttons share two modes by index: button i selects mode i, and button 2 has none. The
// selector gets its buttons and modes in the constructor, before the first frame runs, so a test
// must run a frame before it checks colours or the starting mode.
class AmmoModes : public LauncherFixture {
protected:
    AmmoModes() {
        engine::GameObject* canvas = MakeCanvas();
        for (int i = 0; i < 3; ++i) {
            // Centres at x = -300, 0 and 300 with a width of 240 leave gaps of 60, so a tap hits
            // one button only.
            engine::GameObject* b = MakePanel(canvas, names[i], {float(i) * 300 - 300, 600}, {240, 100});
            buttons.push_back(b->AddComponent<engine::Button>());
        }
        for (int i = 0; i < 2; ++i) {
            auto m = std::make_shared<AmmoScriptableObject>();
            m->type = AmmoType(i);
            m->modelPrefab = ProjectileTemplate();
            m->modelPrefab->AddComponent<engine::SpriteRenderer>();
            // The numbers differ between modes so that a switch is visible: mode 1 has speed 11,
            // damage 5 and impact field 2.
            m->ammoSpeed = 10.f + float(i);
            m->ammoDamage = 4.f + float(i);
            m->impactField = 1.f + float(i);
            m->ammoColor = i == 0 ? engine::Color(1, 0.8f, 0.2f, 1) : engine::Color(0.2f, 0.5f, 1, 1);
            modes.push_back(m);
        }
        launcher = MakeLauncher({0, -5});
        selector = engine::GameObject::Create("Selector")->AddComponent<Ammo_Selector>();
        for (engine::Button* b : buttons) selector->launcherMode.emplace_back(b);
        selector->ammo = modes;
    }
    // Goes through real input, with press and release in separate frames. The hit test first makes
    // sure that nothing covers the button; a failed assertion there leaves only this helper, and
    // the calling test goes on.
    void Tap(engine::Button* b) {
        const Vector2 at = b->GetComponent<engine::RectTransform>()->ScreenCenter();
        ASSERT_EQ(HitAt(at), &b->gameObject());
        engine::Input::InjectPointerDown(at);
        Frames(1);
        engine::Input::InjectPointerUp(at);
        Frames(1);
    }
    engine::Color ButtonColor(int i) { return buttons[size_t(i)]->GetComponent<engine::Image>()->color; }

    // Initialized before the constructor body runs, which already uses these names for the panels.
    const char* names[3] = {"btn_a", "btn_b", "btn_c"};
    std::vector<engine::Button*> buttons;
    std::vector<std::shared_ptr<AmmoScriptableObject>> modes;
    PlayerInputController* launcher = nullptr;
    Ammo_Selector* selector = nullptr;
};

TEST_F(AmmoModes, ButtonsTakeTheirModesColourAndSelectItAndAButtonWithoutAModeIsIgnored) {
    engine::Log::Capture log;
    Frames(1);
    EXPECT_EQ(ButtonColor(0), modes[0]->ammoColor);
    EXPECT_EQ(ButtonColor(1), modes[1]->ammoColor);
    EXPECT_EQ(ButtonColor(2), engine::Color::white());
    // Mode 0 is selected at start.
    EXPECT_EQ(launcher->bullet.get(), modes[0]->modelPrefab.get());
    EXPECT_FLOAT_EQ(launcher->bulletSpeed, 10);

    // One tap must update both sides: the launcher's projectile and speed, and the selector's own
    // projectile, damage, radius and type.
    Tap(buttons[1]);
    EXPECT_EQ(launcher->bullet.get(), modes[1]->modelPrefab.get());
    EXPECT_FLOAT_EQ(launcher->bulletSpeed, 11);
    EXPECT_EQ(selector->bullet.get(), modes[1]->modelPrefab.get());
    EXPECT_FLOAT_EQ(selector->ammoDamage, 5);
    EXPECT_FLOAT_EQ(selector->impactField, 2);
    EXPECT_EQ(selector->ammoType, AmmoType::KnockBack);
    // The template itself is tinted: every later copy shows the mode's colour.
    EXPECT_EQ(modes[1]->modelPrefab->GetComponent<engine::SpriteRenderer>()->color, modes[1]->ammoColor);

    // Only indices 0 and 1 have modes, so 2, 7 and -1 must all leave the current selection, mode
    // 1, as it was.
    Tap(buttons[2]);                  // no mode behind it
    selector->ChangeLauncherMode(7);  // nor behind this index
    selector->ChangeLauncherMode(-1);
    EXPECT_EQ(launcher->bullet.get(), modes[1]->modelPrefab.get());
    EXPECT_FLOAT_EQ(selector->ammoDamage, 5);
    EXPECT_EQ(ButtonColor(2), engine::Color::white());
}

}  // namespace
}  // namespace launcher_testing
