// The two screen effects that enemy tanks drive: the red-alert hook and the destroy flash.
#include "platform/ui/Image.h"
#include "stage/DestroyUtl.h"
#include "stage_ui/DestroyFlash.h"
#include "stage_ui/PanelWarningFlash.h"
#include "support/EnemyFixture.h"
#include "support/Printers.h"

using enemy_testing::EnemyFixture;

class ScreenFlashTest : public EnemyFixture {};

TEST_F(ScreenFlashTest, AStageStartsWithTheWarningOffAndTheLatestCallDecides) {
    engine::GameObject* go = engine::GameObject::Create("WarningFlash");
    go->SetActive(false);
    auto* flash = go->AddComponent<PanelWarningFlash>();
    std::vector<std::string> calls;
    const engine::Connection started = flash->OnStartFlash.AddListener([&] { calls.push_back("start"); });
    const engine::Connection ended = flash->OnEndFlash.AddListener([&] { calls.push_back("end"); });
    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);  // only the first enabling ends the flash
    EXPECT_EQ(PanelWarningFlash::Instance.get(), flash);
    PanelWarningFlash::Instance->StartFlash();  // tank A attacks
    PanelWarningFlash::Instance->EndFlash();    // tank B goes idle: off, although A still attacks
    EXPECT_EQ(calls, (std::vector<std::string>{"end", "start", "end"}));
}

TEST_F(ScreenFlashTest, TheDestroyFlashFadesPerFrameAndRestarts) {
    engine::GameObject* go = engine::GameObject::Create("DestroyFlash");
    auto* image = go->AddComponent<engine::Image>();
    image->color = engine::Color(1, 0.5f, 0.25f, 1);
    auto* flash = go->AddComponent<DestroyFlash>();
    EXPECT_EQ(image->color.a, 0.f);  // taken over at the first enabling
    engine.RunFrames(5);
    EXPECT_EQ(flash->alphaValue, 0.f);  // nothing to fade

    engine::GameObject::Create("Tank")->AddComponent<DestroyUtl>()->TankDestroyEffect();
    EXPECT_FLOAT_EQ(image->color.a, 0.8f);
    EXPECT_EQ(image->color.r, 1.f);
    engine.RunFrames(50);
    EXPECT_NEAR(flash->alphaValue, 0.8f - 50 * 0.007f, 1e-4f);
    DestroyFlash::OnDestroyFlashEffect(0.8f);  // a second flash restarts the fade
    int frames = 0;
    while (flash->alphaValue > 0 && frames < 1000) {
        engine.Frame(1.0 / 60.0);
        ++frames;
    }
    EXPECT_EQ(frames, 115);
    EXPECT_LT(flash->alphaValue, 0.f);
    EXPECT_EQ(image->color.a, 0.f);
}
