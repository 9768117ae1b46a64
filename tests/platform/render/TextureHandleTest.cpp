#include "platform/render/TextureHandle.h"

#include "platform/render/RenderTarget.h"
#include "platform/render/Sprite.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

SDL_Texture* MakeTexture(RenderTarget& t) {
    return SDL_CreateTexture(t.renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
}

// A texture dies with its renderer: a handle that outlives its target must forget the texture,
// not destroy it a second time (ASan reports the use after free if it does).
TEST(TextureHandle, OutlivesItsTargetWithoutTouchingTheTexture) {
    RenderTarget* t = RenderTarget::Surface(16, 16);
    ASSERT_TRUE(t);
    TextureHandle kept(MakeTexture(*t), t->id());
    ASSERT_TRUE(kept.get());
    EXPECT_TRUE(kept.live());

    TextureHandle moved = std::move(kept);
    EXPECT_FALSE(kept.get());
    EXPECT_TRUE(moved.get());

    RenderTarget* other = RenderTarget::Surface(17, 17);  // a new size replaces the target
    ASSERT_TRUE(other);
    EXPECT_FALSE(moved.live());
    EXPECT_FALSE(moved.get());
    moved.reset();

    TextureHandle fresh(MakeTexture(*other), other->id());
    EXPECT_TRUE(fresh.live());
    fresh = TextureHandle(MakeTexture(*other), other->id());  // the first one is destroyed here
    EXPECT_TRUE(fresh.get());
}

// Sprites cache textures per target; after the target is replaced they make new ones.
TEST(TextureHandle, SpriteTexturesFollowTheTarget) {
    auto s = Sprite::Solid(8, 8, {10, 20, 30, 255});
    ASSERT_TRUE(s);
    RenderTarget* t = RenderTarget::Surface(20, 20);
    ASSERT_TRUE(t);
    ASSERT_TRUE(s->TextureFor(t->renderer(), 8, 8));
    RenderTarget* u = RenderTarget::Surface(21, 21);
    ASSERT_TRUE(u);
    SDL_Texture* again = s->TextureFor(u->renderer(), 8, 8);
    ASSERT_TRUE(again);
    int w = 0, h = 0;
    EXPECT_EQ(SDL_QueryTexture(again, nullptr, nullptr, &w, &h), 0);
    EXPECT_EQ(w, 8);
}

}  // namespace
}  // namespace engine
