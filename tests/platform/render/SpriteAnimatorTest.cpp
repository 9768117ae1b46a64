#include "platform/render/SpriteAnimator.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class SpriteAnimatorTest : public ::testing::Test {
protected:
    SpriteAnimatorTest() {
        for (int i = 0; i < 3; ++i) frames.push_back(Sprite::Solid(4, 4, {Uint8(i * 80), 0, 0, 255}));
        go = GameObject::Create("Boom");
        go->SetActive(false);
        renderer = go->AddComponent<SpriteRenderer>();
        animator = go->AddComponent<SpriteAnimator>();
        animator->frames = frames;
        animator->framesPerSecond = 10;  // a frame every 6 frames of 1/60 s
    }
    /// The frame shown after `frames` frames of 1/60 s.
    int ShownAfter(int n) {
        engine.RunFrames(n);
        for (size_t i = 0; i < frames.size(); ++i)
            if (renderer->sprite == frames[i]) return int(i);
        return -1;
    }
    Engine engine;
    std::vector<std::shared_ptr<Sprite>> frames;
    Ref<GameObject> go;
    SpriteRenderer* renderer = nullptr;
    SpriteAnimator* animator = nullptr;
};

TEST_F(SpriteAnimatorTest, PlaysOnceAndRemovesItsObjectOrHoldsTheLastFrame) {
    animator->destroyAtEnd = true;
    go->SetActive(true);
    EXPECT_EQ(renderer->sprite, frames[0]);  // from the first frame when enabled
    EXPECT_EQ(ShownAfter(7), 1);
    EXPECT_EQ(ShownAfter(6), 2);
    engine.RunFrames(6);
    EXPECT_FALSE(go);  // 0.3 s: past the last frame

    GameObject* held = GameObject::Create("Held");
    held->SetActive(false);
    renderer = held->AddComponent<SpriteRenderer>();
    auto* a = held->AddComponent<SpriteAnimator>();
    a->frames = frames;
    a->framesPerSecond = 10;
    held->SetActive(true);
    EXPECT_EQ(ShownAfter(60), 2);
    EXPECT_TRUE(a->finished());
}

TEST_F(SpriteAnimatorTest, LoopsAndFollowsTheTimeScale) {
    animator->loop = true;
    go->SetActive(true);
    EXPECT_EQ(ShownAfter(19), 0);  // 0.31 s: round again
    Time::timeScale = 0.1f;
    EXPECT_EQ(ShownAfter(30), 0);  // half a second of real time is 0.05 s of game time
    EXPECT_EQ(ShownAfter(30), 1);
    Time::timeScale = 1;
    EXPECT_TRUE(go);
}

}  // namespace
}  // namespace engine
