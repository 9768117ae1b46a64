// What a player sees and hears when something is hit, through the game's own templates: a damage
// number rising from the target, a health bar that drains, a short flash; a destroyed tank
// darkens, explodes with a sound and goes; a blast round shows its radius; a hit animal shows a
// hit effect; the counters pulse when they change; the first-shot hint leaves at the first shot.
#include "audio/SoundEffectManager.h"
#include "enemy/Damagable.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/RectTransform.h"
#include "stage/SimpleGame.h"
#include "stage_ui/CounterPulse.h"
#include "stage_ui/FirstShotHint.h"
#include "stage_ui/HealthBar.h"
#include "support/EnemyFixture.h"
#include "support/Printers.h"
#include "turret/Bullet.h"
#include "turret/BulletData.h"
#include "turret/MobileJoystick.h"

using namespace tankrank;

using enemy_testing::EnemyFixture;

namespace {

class HitFeedback : public EnemyFixture {
protected:
    void SetUp() override {
        Build(R"({"objects": [
          {"template": "templates/services/sfx.json"},
          {"template": "templates/enemy_tank_patrol.json", "name": "Tank", "position": [1, 2, 0],
           "components": [{"type": "Patrolling", "speed": 0}]},
          {"template": "templates/animal_deer.json", "name": "Deer", "position": [-3, -2, 0],
           "components": [{"type": "Patrolling", "speed": 0}]}
        ]})");
        engine.Frame(1.0 / 60.0);
        tank = engine::GameObject::Find("Tank");
        ASSERT_TRUE(tank);
        health = tank->GetComponent<Damagable>();
        bar = tank->GetComponentInChildren<HealthBar>();
        ASSERT_NE(bar, nullptr);
    }
    [[nodiscard]] engine::Color TankColour() const { return tank->GetComponent<engine::SpriteRenderer>()->color; }

    engine::Ref<engine::GameObject> tank;
    Damagable* health = nullptr;
    HealthBar* bar = nullptr;
};

}  // namespace

TEST_F(HitFeedback, AHitRaisesItsDamageDrainsTheBarAndFlashesTheTank) {
    health->Hit(40);
    engine::Ref<engine::GameObject> number = engine::GameObject::Find("DamageNumber(Clone)");
    ASSERT_TRUE(number);
    auto* label = number->GetComponent<engine::TextLabel>();
    EXPECT_EQ(label->text, "40");
    EXPECT_EQ(label->color, engine::Color(1, 0, 0, 1));
    const engine::Vector3 born = number->transform.position();
    EXPECT_NEAR(born.y, 2.9f, 1e-4f);                 // the tank's position plus the label offset
    EXPECT_NE(TankColour(), engine::Color::white());  // the flash

    Advance(0.5);
    ASSERT_TRUE(number);
    EXPECT_GT(number->transform.position().y, born.y + 0.3f);  // it rises
    EXPECT_EQ(TankColour(), engine::Color::white());           // the flash is over
    EXPECT_NEAR(bar->shown, 0.6f, 1e-4f);
    EXPECT_GT(bar->trailShown, 0.6f);  // the trail still marks what the hit took
    EXPECT_NEAR(bar->fill->transform.localScale.x, 0.6f * bar->width, 1e-4f);

    Advance(1.0);
    EXPECT_FALSE(number);  // faded out and removed
    EXPECT_NEAR(bar->trailShown, 0.6f, 1e-4f);
    EXPECT_TRUE(tank);
}

TEST_F(HitFeedback, ADestroyedTankDarkensThenExplodesWithASoundAndGoes) {
    health->Hit(150);
    Advance(0.5);
    const engine::Color wrecked = TankColour();
    EXPECT_LT(wrecked.r, 0.5f);  // stays dark while it waits to explode
    EXPECT_FALSE(bar->fill->activeSelf());
    EXPECT_EQ(engine::GameObject::Find("TankExplosion(Clone)"), nullptr);

    Advance(1.55);  // the death delay ends: the explosion takes the tank's place
    EXPECT_FALSE(tank);
    engine::Ref<engine::GameObject> boom = engine::GameObject::Find("TankExplosion(Clone)");
    ASSERT_TRUE(boom);
    EXPECT_NEAR(boom->transform.position().x, 1, 1e-4f);
    EXPECT_NEAR(boom->transform.position().y, 2, 1e-4f);
    EXPECT_TRUE(SoundEffectManager::Instance->_soundeffect->isPlaying());  // through the effect channel
    const auto first = boom->GetComponent<engine::SpriteRenderer>()->sprite;
    Advance(0.2);
    ASSERT_TRUE(boom);
    EXPECT_NE(boom->GetComponent<engine::SpriteRenderer>()->sprite, first);  // the animation runs
    Advance(0.5);
    EXPECT_FALSE(boom);
}

TEST_F(HitFeedback, ABlastRoundShowsItsRadius) {
    std::string error;
    auto blast = engine::AssetDatabase::Load<BulletData>("data/bullets/explosion.json");
    ASSERT_TRUE(blast);
    engine::GameObject* tmpl = engine::AssetDatabase::LoadTemplate("templates/player_bullet.json", error);
    ASSERT_NE(tmpl, nullptr) << error;
    engine::GameObject* shot = engine::Instantiate(*tmpl, engine::Vector3{1, 1.5f, 0}, 0);
    shot->GetComponent<Bullet>()->Initialize(blast);
    shot->GetComponent<Bullet>()->OnTriggerEnter2D(*tank->GetComponent<engine::Collider2D>());
    engine::Ref<engine::GameObject> splash = engine::GameObject::Find("ExplosionSplash(Clone)");
    ASSERT_TRUE(splash);
    // The ring's sprite is 2 units across at scale 1: at scale splashRange it marks the radius.
    EXPECT_FLOAT_EQ(splash->transform.localScale.x, blast->splashRange);
    EXPECT_NEAR(splash->transform.position().y, 1.5f, 1e-4f);
    Advance(1.0);
    EXPECT_FALSE(splash);
}

TEST_F(HitFeedback, AHitAnimalShowsAHitEffectWhereItStood) {
    engine::GameObject::Find("Deer")->GetComponent<Damagable>()->Hit(5);
    engine::Ref<engine::GameObject> effect = engine::GameObject::Find("AnimalHit(Clone)");
    ASSERT_TRUE(effect);
    EXPECT_NEAR(effect->transform.position().x, -3, 1e-4f);
    Advance(1.0);
    EXPECT_FALSE(effect);
}

TEST_F(HitFeedback, CountersPulseWhenTheirValueChangesNotAtTheStart) {
    engine::GameObject* heart = engine::GameObject::Create("Heart");
    auto* pulse = heart->AddComponent<CounterPulse>();
    pulse->counter = 3;
    SimpleGame::Top_UI.Invoke(3, 20, 0, 3);  // the stage's first broadcast
    SimpleGame::Top_UI.Invoke(3, 19, 0, 3);  // another counter changed
    EXPECT_EQ(pulse->remaining(), 0);
    SimpleGame::Top_UI.Invoke(3, 19, -1, 2);  // an animal was hit
    EXPECT_GT(pulse->remaining(), 0);
    Advance(0.2);
    EXPECT_GT(heart->transform.localScale.x, 1.1f);
    Advance(0.4);
    EXPECT_FLOAT_EQ(heart->transform.localScale.x, 1);
}

TEST_F(HitFeedback, TheHintBobsUntilTheFirstShotAndThenLeaves) {
    engine::GameObject* knob = engine::GameObject::Create("Knob");
    knob->AddComponent<engine::RectTransform>();
    auto* joystick = knob->AddComponent<MobileJoystick>();
    engine::GameObject* hint = engine::GameObject::Create("Hint");
    auto* rt = hint->AddComponent<engine::RectTransform>();
    hint->AddComponent<FirstShotHint>();
    Advance(0.2);
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_GT(std::abs(rt->anchoredPosition.y), 1);  // it moves to catch the eye
    joystick->OnDown.Invoke();
    EXPECT_TRUE(hint->activeSelf());
    joystick->OnUp.Invoke();  // the first shot
    EXPECT_FALSE(hint->activeSelf());
}
