// Leaving a stage at any moment, by any way out, leaves nothing of it behind on what outlives it:
// the game runs at full speed again, the effect channels are silent, the field's shared material
// is at full brightness. Played on a shipped stage with a counter-attacking sentry
// (stage_desert_03), through the real ring, the real attack and the real destruction of the tank.
#include "stage_ui/StagePanelsFixture.h"

#include "audio/AudioManager.h"
#include "audio/SoundEffectManager.h"
#include "enemy/Damagable.h"
#include "enemy/TankObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "stage_ui/GameOver.h"
#include "stage_ui/WindowQTE.h"
#include "support/Printers.h"
#include "turret/ToogleDarkness.h"

#include <cctype>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

using namespace tankrank;

namespace stage_ui_testing {

class StageExits;

namespace {

/// A moment of a stage at which the player leaves it.
struct Moment {
    const char* name;
    std::function<void(StageExits&)> reach;
};

/// A way out of a stage.
struct Way {
    const char* name;
    std::function<void(StageExits&)> leave;
    const char* lands;  ///< the scene it leads to; nullptr for "some stage of the rank"
};

}  // namespace

class StageExits : public StagePanelsFixture {
public:
    // The moments and ways of the tables below drive the stage through these.
    using StagePanelsFixture::At;
    using StagePanelsFixture::Click;
    using StagePanelsFixture::engine;
    using StagePanelsFixture::Seconds;
    using StagePanelsFixture::Shown;

    /// The stage in play: the prepare countdown is over and the sentry stands.
    void Play() {
        Load("stage_desert_03");
        Seconds(6);
        ASSERT_EQ(Flow().State, GameState::StageInProgress);
        dim = engine::AssetDatabase::Load<engine::Material>("data/turret/scene_dim.json");
        ASSERT_NE(dim, nullptr);
    }
    TankObject* Sentry() const { return engine.FindObjectOfType<TankObject>(); }
    engine::AudioSource& Channel(int n) const {
        SoundEffectManager& sfx = *SoundEffectManager::Instance;
        return *(n == 1 ? sfx._soundeffect : n == 2 ? sfx._soundeffect2 : sfx._soundeffect3);
    }
    void OpenRing() {
        WindowQTE::TriggerQTE([this](bool ok) { ringResults.push_back(ok); });
        engine.Frame(1.0 / 60);
    }
    void Attack() {
        ASSERT_NE(Sentry(), nullptr);
        Sentry()->UpdateTankState(TankState::Attacking);
        Seconds(0.5);
    }
    /// The settings window, opened by the counters bar's button, as the player does.
    void OpenSettings() {
        Click("Canvas/SafeAreaTop/TopUI/btn_setting");
        ASSERT_TRUE(Shown("Canvas/WindowSetting"));
    }
    /// Game seconds that one real second of frames advances.
    double GameSecondsPerSecond() {
        const double before = engine.clock().timeAsDouble;
        engine.RunFrames(60);
        return engine.clock().timeAsDouble - before;
    }

    std::shared_ptr<engine::Material> dim;
    std::vector<bool> ringResults;
};

namespace {

const Moment kMoments[] = {
    {"ring open",
     [](StageExits& s) {
         s.OpenRing();
         ASSERT_FLOAT_EQ(engine::Time::timeScale, 0.1f);
         ASSERT_TRUE(s.Channel(2).isPlaying() && s.Channel(2).loop);
     }},
    {"ring open, game paused in the settings",
     [](StageExits& s) {
         s.OpenRing();
         s.OpenSettings();
         ASSERT_FLOAT_EQ(engine::Time::timeScale, 0);
     }},
    {"sentry attacking",
     [](StageExits& s) {
         s.Attack();
         ASSERT_TRUE(s.Channel(3).isPlaying() && s.Channel(3).loop);
         ASSERT_TRUE(s.Shown("Canvas/RedAlert"));
     }},
    {"aiming, the field dimmed",
     [](StageExits& s) {
         // The finger holds the joystick's knob, as while aiming.
         engine::CanvasSystem::Current()->Layout();
         engine::EventSystem::current()->PointerDown(
             s.At("Canvas/SafeArea/Joystick/Knob")->GetComponent<engine::RectTransform>()->ScreenCenter());
         s.engine.RunFrames(60);
         ASSERT_FLOAT_EQ(s.dim->color.r, 0.5f);
     }},
    {"destroy flash",
     [](StageExits& s) {
         s.Attack();
         s.Sentry()->GetComponent<Damagable>()->Hit(100000);
         s.Seconds(2.1);  // the death routine: destroyed, shake and flash
         ASSERT_GT(s.At("Canvas/DestroyFlash")->GetComponent<engine::Image>()->color.a, 0.3f);
     }},
};

const Way kWays[] = {
    {"settings window: leave the stage",
     [](StageExits& s) {
         if (!s.Shown("Canvas/WindowSetting")) s.OpenSettings();
         s.Click("Canvas/WindowSetting/Card/btn_exitLevel");
     },
     "home"},
    {"next stage", [](StageExits&) { GameManager::Instance->NextStage(); }, nullptr},
    {"restart",
     [](StageExits& s) {
         engine::GameObject::Create("Restart")->AddComponent<GameOver>()->ResetScene();
         s.engine.Frame(1.0 / 60);
     },
     "stage_desert_03"},
    {"another scene by name", [](StageExits&) { engine::SceneManager::LoadScene("home"); }, "home"},
};

}  // namespace

class StageExitsTable : public StageExits, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(StageExitsTable, LeaveNothingOfTheStageBehind) {
    const Moment& moment = kMoments[std::get<0>(GetParam())];
    const Way& way = kWays[std::get<1>(GetParam())];
    Play();
    moment.reach(*this);
    if (HasFatalFailure()) return;
    way.leave(*this);
    engine.Frame(1.0 / 60);
    if (way.lands) EXPECT_EQ(engine.activeSceneName(), way.lands);
    else EXPECT_NE(SimpleGame::Instance.get(), nullptr);  // some stage of the rank

    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
    EXPECT_NEAR(GameSecondsPerSecond(), 1.0, 1e-6);
    for (int n : {2, 3}) {
        EXPECT_FALSE(Channel(n).isPlaying()) << "channel " << n;
        EXPECT_FALSE(Channel(n).loop) << "channel " << n;
    }
    EXPECT_FALSE(Channel(1).loop);
    EXPECT_FLOAT_EQ(Channel(1).volume, AudioManager::Instance->sfxVolume);
    EXPECT_EQ(dim->color, engine::Color(1, 1, 1, 1));
    // Silent between effects: nothing starts again by itself over the next seconds.
    Seconds(3);
    if (engine.activeSceneName() == "home") {
        for (int n : {2, 3}) EXPECT_FALSE(Channel(n).isPlaying()) << "channel " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Stage, StageExitsTable,
                         ::testing::Combine(::testing::Range(0, int(std::size(kMoments))),
                                            ::testing::Range(0, int(std::size(kWays)))),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& test) {
                             std::string n = std::string(kMoments[std::get<0>(test.param)].name) + "__" +
                                             kWays[std::get<1>(test.param)].name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

// The settings button lies above the ring's backdrop: it pauses the game, ring included (its
// countdown, its slow motion, its tick loop), and closing the window resumes the ring where it
// stood. Everything else under the backdrop takes no tap while the ring is open.
TEST_F(StageExits, TheSettingsButtonPausesTheRingAndTheBackdropHoldsTheRest) {
    Play();
    OpenRing();
    engine::CanvasSystem::Current()->Layout();
    const engine::Vector2 knob =
        At("Canvas/SafeArea/Joystick/Knob")->GetComponent<engine::RectTransform>()->ScreenCenter();
    EXPECT_EQ(engine::EventSystem::current()->RaycastTop(knob), At("Canvas/WindowQTE"));
    const float left = WindowQTE::Value_cd;

    OpenSettings();
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0);
    Seconds(20);  // twice the ring's whole real time
    EXPECT_TRUE(Shown("Canvas/WindowQTE"));
    EXPECT_TRUE(ringResults.empty());
    EXPECT_NEAR(WindowQTE::Value_cd, left, 0.02f);
    EXPECT_FALSE(Channel(2).isPlaying());  // the tick loop holds
    EXPECT_TRUE(Channel(2).loop);

    Click("Canvas/WindowSetting/Card/btn_closeWin");
    EXPECT_FALSE(Shown("Canvas/WindowSetting"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.1f);
    EXPECT_TRUE(Channel(2).isPlaying());
    Click("Canvas/WindowQTE/SpawnArea/img_circle");
    EXPECT_EQ(ringResults, std::vector<bool>{true});
    EXPECT_FALSE(Channel(2).isPlaying());
}

TEST_F(StageExits, TheSettingsWindowPausesPlayAndClosingResumesIt) {
    Play();
    Attack();
    const double before = engine.clock().timeAsDouble;
    OpenSettings();
    Seconds(5);
    EXPECT_NEAR(engine.clock().timeAsDouble, before, 0.02);
    EXPECT_FALSE(Channel(3).isPlaying());  // the warning holds with the game
    Click("Canvas/WindowSetting/Card/btn_closeWin");
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
    EXPECT_TRUE(Channel(3).isPlaying());
    EXPECT_NEAR(GameSecondsPerSecond(), 1.0, 1e-6);
}

}  // namespace stage_ui_testing

namespace stage_ui_testing {

// Quitting the app in the middle of the ring is a stage end too: the teardown runs as the app
// takes the scene down, after the quit-time save.
TEST_F(StageExits, QuittingDuringTheRingRunsTheSameTeardown) {
    Play();
    OpenRing();
    OpenSettings();
    ASSERT_FLOAT_EQ(engine::Time::timeScale, 0);
    engine.Shutdown();
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
    EXPECT_EQ(WindowQTE::CallbackAction, nullptr);  // the pending hit went with its scene
}

}  // namespace stage_ui_testing
