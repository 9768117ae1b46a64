#include "platform/render/CameraShake.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

class CameraShakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform.localPosition = {1.5f, -2, -10};
        camera = go->AddComponent<Camera>();
    }
    /// Runs `frames` frames, calling `each` before every frame, and returns the largest distance
    /// of the camera from rest on x or y.
    template <class F>
    float PeakOver(int frames, F&& each) {
        float peak = 0;
        for (int i = 0; i < frames; ++i) {
            each(i);
            engine.Frame(1.0 / 60);
            const Vector3 p = camera->transform().position();
            peak = std::max({peak, std::abs(p.x - 1.5f), std::abs(p.y + 2)});
        }
        return peak;
    }
    [[nodiscard]] bool AtRest() const {
        const Vector3 p = camera->transform().position();
        return std::abs(p.x - 1.5f) < 1e-4f && std::abs(p.y + 2) < 1e-4f && p.z == -10;
    }
    Engine engine;
    Camera* camera = nullptr;
};

// A shake's noise never leaves its amount; twenty contacts in one frame are one shake, not twenty
// stacked ones, of each kind (relative or absolute).
TEST_F(CameraShakeTest, ManyShakesInOneFrameAreOne) {
    for (bool delta : {true, false}) {
        SCOPED_TRACE(delta ? "relative" : "absolute");
        const float peak = PeakOver(80, [&](int frame) {
            if (frame == 0) {
                for (int k = 0; k < 20; ++k) CameraShake::Shake(1, 10, {0.1f, 0.1f, 0}, nullptr, delta);
            }
            if (frame == 1) { EXPECT_EQ(camera->GetComponent<CameraShake>()->runningShakes(), 1); }
        });
        EXPECT_GT(peak, 0.02f) << "the camera did not shake";
        EXPECT_LE(peak, 0.1f + 1e-4f);
        EXPECT_TRUE(AtRest());
        EXPECT_FALSE(camera->GetComponent<CameraShake>()->isShaking());
    }
    CameraShake::Shake(1, 10, {0.1f, 0.1f, 0}, nullptr, true);
    CameraShake::Shake(1, 10, {0.1f, 0.1f, 0}, nullptr, false);
    EXPECT_EQ(camera->GetComponent<CameraShake>()->runningShakes(), 2);
    engine.RunFrames(70);
    EXPECT_TRUE(AtRest());
}

// A shake that joins a running one extends it to the later end and strengthens it to the larger
// amount; a hit every frame for two seconds keeps one shake going, never above the strongest.
TEST_F(CameraShakeTest, AJoiningShakeExtendsAndStrengthensTheRunningOne) {
    CameraShake::Shake(1, 10, {0.1f, 0.1f, 0});
    engine.RunFrames(48);  // 0.8 s
    CameraShake::Shake(1, 10, {0.4f, 0.4f, 0});
    auto* shake = camera->GetComponent<CameraShake>();
    engine.RunFrames(48);  // 1.6 s: past the first shake's end
    EXPECT_TRUE(shake->isShaking());
    engine.RunFrames(20);
    EXPECT_FALSE(shake->isShaking());
    EXPECT_TRUE(AtRest());

    const float peak = PeakOver(120, [](int frame) {
        CameraShake::Shake(1, 10, {frame == 60 ? 0.3f : 0.1f, 0.1f, 0});
    });
    EXPECT_LE(peak, 0.3f + 1e-4f);
    EXPECT_TRUE(shake->isShaking());
    engine.RunFrames(61);
    EXPECT_FALSE(shake->isShaking());
    EXPECT_TRUE(AtRest());
}

}  // namespace
}  // namespace engine
