/*
 * Runs the stage's on-screen components in a live engine and reads back the texts, anchors,
 * positions and colours they produce. A test builds its objects, gives the component its fields,
 * raises an event or changes the screen, and steps frames where the result needs them. The counter
 * event, the settings event and the screen overrides are static and outlast any one object, so the
 * tests destroy the counter bar and clear the overrides they set.
 */
#include "support/UiFixture.h"

#include "enemy/Damagable.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "stage/SimpleGame.h"
#include "stage_ui/GenerateDamangeValue.h"
#include "stage_ui/Top_UI_Manager.h"
#include "stage_ui/UISafeArea.h"
#include "stage_ui/UiFollowTarget.h"
#include "support/Printers.h"

using namespace tankrank;

namespace stage_ui_testing {

using StageScreen = engine::testing::UiFixture;

TEST_F(StageScreen, CountersBarShowsEachBroadcastValueAndSkipsAbsentHolders) {
    engine::GameObject* canvas = MakeCanvas();
    auto holder = [&](const char* name) {
        engine::GameObject* h =
            &MakeRect(canvas, name, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {100, 50})->gameObject();
        MakeRect(h, "value", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject().AddComponent<engine::Text>();
        return h;
    };
    auto* bar = engine::GameObject::Create("TopUI")->AddComponent<Top_UI_Manager>();
    bar->_tankCountUi = holder("tanks");
    bar->_shootCountUi = holder("shots");
    bar->_badgeCountUi = holder("badges");
    // Four values go out but only three holders are set, so the fourth, 1, has nowhere to appear
    // and must cause no failure. The -4 checks that the minus sign is kept.
    SimpleGame::Top_UI.Invoke(3, 2, -4, 1);
    auto text = [](engine::GameObject* h) { return h->GetComponentInChildren<engine::Text>()->text; };
    EXPECT_EQ(text(bar->_tankCountUi), "3");
    EXPECT_EQ(text(bar->_shootCountUi), "2");
    EXPECT_EQ(text(bar->_badgeCountUi), "-4");
    engine::Destroy(&bar->gameObject());
    engine.Frame(1.0 / 60);
    SimpleGame::Top_UI.Invoke(9, 9, 9, 9);  // unsubscribed when destroyed
    // Zero also requires that nothing else in this process is still subscribed to the static
    // event.
    EXPECT_EQ(SimpleGame::Top_UI.HandlerCount(), 0u);
}

TEST_F(StageScreen, SettingsButtonRaisesTheSettingsEvent) {
    engine::GameObject* canvas = MakeCanvas();
    engine::GameObject* btn = MakePanel(canvas, "btn_setting", {0, 0}, {100, 100});
    auto* button = btn->AddComponent<engine::Button>();
    int opened = 0;
    auto conn = Top_UI_Manager::OnSettingClick.Subscribe([&] { ++opened; });
    engine::GameObject* go = engine::GameObject::Create("TopUI");
    // The object stays inactive while the component is added, so btn_setting is in place before
    // the component wakes.
    go->SetActive(false);
    go->AddComponent<Top_UI_Manager>()->btn_setting = button;
    go->SetActive(true);
    engine.Frame(1.0 / 60);
    events().PointerDown({540, 960});
    events().PointerUp({540, 960});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(opened, 1);
}

TEST_F(StageScreen, SafeAreaBecomesTheAnchors) {
    engine::Screen::SetSafeAreaOverride(engine::Rect(0, 96, 1080, 1728));
    engine::GameObject* canvas = MakeCanvas();
    engine::GameObject* go = engine::GameObject::Create("Safe", &canvas->transform);
    auto* rt = go->AddComponent<engine::RectTransform>();
    go->AddComponent<UISafeArea>();
    // The override is gone before the checks and no frame runs, so the anchors must already have
    // been set while the component was added: 96 / 1920 = 0.05 and (96 + 1728) / 1920 = 0.95.
    engine::Screen::SetSafeAreaOverride(std::nullopt);
    EXPECT_NEAR(rt->anchorMin.x, 0, 1e-6f);
    EXPECT_NEAR(rt->anchorMin.y, 0.05f, 1e-6f);
    EXPECT_NEAR(rt->anchorMax.x, 1, 1e-6f);
    EXPECT_NEAR(rt->anchorMax.y, 0.95f, 1e-6f);
}

TEST_F(StageScreen, SafeAreaIsFollowedWhenTheScreenTurnsOrItsInsetsChange) {
    engine::Screen::SetSafeAreaOverride(engine::Rect(0, 96, 1080, 1728));
    engine::GameObject* canvas = MakeCanvas();
    // As the stage's canvas: a wide screen is laid out whole, not in the centred column.
    canvas->GetComponent<engine::Canvas>()->spreadWhenWide = true;
    engine::GameObject* go = engine::GameObject::Create("Safe", &canvas->transform);
    auto* rt = go->AddComponent<engine::RectTransform>();
    go->AddComponent<UISafeArea>();
    engine.Frame(1.0 / 60);
    EXPECT_NEAR(rt->anchorMin.y, 0.05f, 1e-6f);
    // A rotation: the screen is now landscape, with the notch on the left.
    engine::Screen::SetOverride(engine::Vector2(1920, 1080));
    // Both overrides change before the next frame, so the component sees a matching pair: 96 /
    // 1920 = 0.05 on the left, (96 + 1824) / 1920 = 1 on the right, and the full height of 1080.
    engine::Screen::SetSafeAreaOverride(engine::Rect(96, 0, 1824, 1080));
    engine.Frame(1.0 / 60);
    EXPECT_NEAR(rt->anchorMin.x, 0.05f, 1e-6f);
    EXPECT_NEAR(rt->anchorMin.y, 0, 1e-6f);
    EXPECT_NEAR(rt->anchorMax.x, 1, 1e-6f);
    EXPECT_NEAR(rt->anchorMax.y, 1, 1e-6f);
    // Back to the whole screen.
    engine::Screen::SetOverride(std::nullopt);
    engine::Screen::SetSafeAreaOverride(std::nullopt);
    engine.Frame(1.0 / 60);
    EXPECT_NEAR(rt->anchorMin.x, 0, 1e-6f);
    EXPECT_NEAR(rt->anchorMax.y, 1, 1e-6f);
}

TEST_F(StageScreen, FollowerTakesTheTargetsLocalPosition) {
    engine::GameObject* canvas = MakeCanvas();
    engine::GameObject* target = engine::GameObject::Create("Target");
    // The target lies outside the canvas; its local x and y are taken over as canvas units with no
    // projection to the screen. An anchored position is 2D, so the z of 3 is dropped.
    target->transform.localPosition = {12, -7, 3};
    engine::RectTransform* rt = MakeRect(canvas, "Marker", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    rt->gameObject().AddComponent<UiFollowTarget>()->objectFollow = target;
    engine.Frame(1.0 / 60);
    EXPECT_EQ(rt->anchoredPosition, engine::Vector2(12, -7));
}

TEST_F(StageScreen, FloatingDamageShowsTheLastHitInRedAboveTheObject) {
    engine::GameObject* label = engine::GameObject::Create("DamageText");
    label->AddComponent<engine::TextLabel>();
    label->SetActive(false);
    engine::GameObject* tank = engine::GameObject::Create("Tank");
    tank->transform.SetPosition({2, 3, 0});
    auto* health = tank->AddComponent<Damagable>();
    health->health = 100;
    auto* gen = tank->AddComponent<GenerateDamangeValue>();
    gen->_damageValue = label;
    health->Hit(17);
    // Only the Damagable is passed, so the 17 must come from what Hit recorded on it.
    gen->ShowFloatingText(health);
    engine::TextLabel* copy = nullptr;
    for (auto* l : engine.FindObjectsOfType<engine::TextLabel>(true))
        if (&l->gameObject() != label) copy = l;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text, "17");
    EXPECT_EQ(copy->color, engine::Color(1, 0, 0, 1));
    // The text appears half a unit above the object: 3 + 0.5 = 3.5.
    EXPECT_EQ(copy->transform().position(), engine::Vector3(2, 3.5f, 0));
}

}  // namespace stage_ui_testing
