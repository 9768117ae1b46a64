// A stage interface component that listens to a button living outside its own object keeps the
// connection as a member: once the component is destroyed, pressing the button calls nothing
// (before, the button kept a listener pointing at the freed component).
#include "support/UiFixture.h"

#include "platform/core/Connection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "stage_ui/AdsSimulation.h"
#include "stage_ui/Top_UI_Manager.h"
#include "stage_ui/WindowQTE.h"
#include "turret/BulletData.h"
#include "turret/SpawnButtonManager.h"
#include "turret/TurretData.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>

using namespace tankrank;

namespace stage_ui_testing {

/// What a case builds: the listening object, the outside button it listens to, and how many
/// times the listener's effect has been seen since the last rearm.
struct Rig {
    // Destroyed halfway through the test, so it must not be used after that.
    engine::GameObject* listener = nullptr;
    // Pressed again after the listener is gone, so it has to sit on an object that the destruction
    // does not take along.
    engine::Button* button = nullptr;
    std::function<int()> heard;
    std::function<void()> rearm;
};

// Its helpers and state are public because the case builders are plain lambdas that receive the
// fixture by reference.
class ListenerLifetime : public engine::testing::UiFixture {
public:
    /// A button on a root object of its own, so it outlives the listener.
    engine::Button* OutsideButton(const char* name) {
        engine::GameObject* go = MakePanel(MakeCanvas(name), "button", {0, 0}, {100, 100});
        return go->AddComponent<engine::Button>();
    }
    using UiFixture::engine;
    using UiFixture::MakeCanvas;
    using UiFixture::MakePanel;

    // Kept in the fixture, not in a builder, because the lambdas that change it run long after the
    // builder has returned.
    int count = 0;
    std::shared_ptr<TurretData> turret = std::make_shared<TurretData>();
    std::shared_ptr<BulletData> first = std::make_shared<BulletData>();
    std::shared_ptr<BulletData> second = std::make_shared<BulletData>();
    // Keeps the subscription to the static settings event alive for the whole test and ends it
    // with the fixture, whose count it changes.
    engine::Connection settingClicks;
};

// Parameters are created before any fixture exists, so a case carries a function that builds its
// scene later, inside the running test.
struct LifetimeCase {
    const char* name;
    std::function<Rig(ListenerLifetime&)> build;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LifetimeCase; failures then show the name instead of raw bytes.
void PrintTo(const LifetimeCase& c, std::ostream* os) { *os << c.name; }

class ListenerLifetimeCases : public ListenerLifetime, public ::testing::WithParamInterface<LifetimeCase> {
public:
    // Statics of the windows outlive one test; each case starts and ends without them.
    ListenerLifetimeCases() { ClearWindows(); }
    // CallbackAction may hold a lambda that refers to this fixture, so it is cleared before the
    // fixture goes.
    ~ListenerLifetimeCases() override { ClearWindows(); }
    static void ClearWindows() {
        WindowQTE::CallbackAction = nullptr;
        WindowQTE::Btn_qte = nullptr;
        AdsSimulation::Btn_success = nullptr;
        AdsSimulation::Btn_failure = nullptr;
    }
};

TEST_P(ListenerLifetimeCases, DestroyedListenerIsNeverCalled) {
    Rig rig = GetParam().build(*this);
    // Gives components that bind during their first frames the time to do so.
    engine.RunFrames(2);
    rig.rearm();
    rig.button->onClick.Invoke();
    // Without this first press being heard, the zero expected after the destruction would prove
    // nothing.
    ASSERT_EQ(rig.heard(), 1) << "the listener is bound while it lives";

    // The frames that follow let the destruction be carried out before the second press.
    engine::Destroy(rig.listener);
    engine.RunFrames(2);
    rig.rearm();
    rig.button->onClick.Invoke();
    EXPECT_EQ(rig.heard(), 0);
    // A leftover listener could run without a visible effect, so the button's own list is checked
    // as well.
    EXPECT_EQ(rig.button->onClick.ListenerCount(), 0u);
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    StageInterface, ListenerLifetimeCases,
    ::testing::Values(
        LifetimeCase{"CountersBar",
                     [](ListenerLifetime& f) {
                         engine::GameObject* bar = engine::GameObject::Create("Top_UI");
                         // Inactive until btn_setting is assigned, so code that runs on activation
                         // already finds the button.
                         bar->SetActive(false);
                         auto* ui = bar->AddComponent<Top_UI_Manager>();
                         ui->btn_setting = f.OutsideButton("Settings");
                         bar->SetActive(true);
                         // The press is seen indirectly: the button calls the bar, the bar raises
                         // OnSettingClick, and this raises the count.
                         f.settingClicks = Top_UI_Manager::OnSettingClick.Subscribe([&f] { ++f.count; });
                         return Rig{bar, ui->btn_setting.get(), [&f] { return f.count; }, [&f] { f.count = 0; }};
                     }},
        LifetimeCase{"QuickTimeWindow",
                     [](ListenerLifetime& f) {
                         engine::GameObject* window = engine::GameObject::Create("WindowQTE");
                         window->SetActive(false);
                         auto* qte = window->AddComponent<WindowQTE>();
                         qte->btn_qte = f.OutsideButton("Ring");
                         window->SetActive(true);
                         // Only a single success gives the expected 1: a failure gives 100 and two
                         // successes give 2.
                         WindowQTE::CallbackAction = [&f](bool ok) { f.count += ok ? 1 : 100; };
                         return Rig{window, qte->btn_qte.get(), [&f] { return f.count; }, [&f] { f.count = 0; }};
                     }},
        LifetimeCase{"AdvertWindow",
                     [](ListenerLifetime& f) {
                         engine::GameObject* window = engine::GameObject::Create("WindowAds");
                         window->SetActive(false);
                         auto* ads = window->AddComponent<AdsSimulation>();
                         ads->btn_success = f.OutsideButton("Watched");
                         window->SetActive(true);
                         f.engine.Frame(1.0 / 60);  // registers and hides itself
                         // Comes after the frame above, because the window must have registered
                         // itself first.
                         AdsSimulation::SimAds([&f](bool ok) { f.count += ok ? 1 : 100; });
                         return Rig{window, ads->btn_success.get(), [&f] { return f.count; }, [&f] { f.count = 0; }};
                     }},
        LifetimeCase{
            "AmmunitionBar",
            [](ListenerLifetime& f) {
                engine::GameObject* tmpl = f.MakePanel(f.MakeCanvas("Templates"), "btn_bullet", {0, 0}, {80, 80});
                tmpl->AddComponent<engine::Button>();
                f.MakePanel(tmpl, "img_selected", {0, 0}, {10, 10});
                tmpl->SetActive(false);
                // A separate root holds the spawned buttons, so destroying the bar leaves them in
                // place to be pressed.
                engine::GameObject* row = f.MakeCanvas("Row");
                auto* bar = engine::GameObject::Create("AmmoBar")->AddComponent<SpawnButtonManager>();
                bar->_prefabBtn = tmpl;
                bar->_prefabParent = row;
                bar->_turretData = f.turret;
                bar->_bulletData = {f.first, f.second};
                f.engine.Frame(1.0 / 60);  // spawns the buttons
                // Child 1 belongs to the second bullet. Rearming selects the first, so a press on
                // this button makes a visible change.
                engine::Button* secondButton = row->transform.GetChild(1)->gameObject().GetComponent<engine::Button>();
                // No counter here: heard gives 1 when the turret data points at the second bullet
                // and 0 otherwise. After the destruction a press must leave the first in place,
                // hence 0.
                return Rig{&bar->gameObject(), secondButton, [&f] { return f.turret->bulletData == f.second ? 1 : 0; },
                           [&f] { f.turret->bulletData = f.first; }};
            }}),
    [](const ::testing::TestParamInfo<LifetimeCase>& test) { return std::string(test.param.name); });

}  // namespace stage_ui_testing
