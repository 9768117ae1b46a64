#include "platform/render/Sprite.h"

#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Resources.h"
#include "platform/render/RenderTarget.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const char* kDot = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">
  <rect width="20" height="10" fill="#ff0000"/></svg>)";

TEST(Sprite, SvgKeepsItsSizeAndRasterisesAtTheDrawnSize) {
    auto s = Sprite::FromSvg(kDot);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->width, 20);
    EXPECT_EQ(s->height, 10);
    EXPECT_FLOAT_EQ(s->worldSize().x, 0.2f);

    RenderTarget* t = RenderTarget::Surface(64, 64);
    ASSERT_TRUE(t);
    SDL_Texture* big = s->TextureFor(t->renderer(), 400, 200);
    ASSERT_TRUE(big);
    int w = 0, h = 0;
    SDL_QueryTexture(big, nullptr, nullptr, &w, &h);
    EXPECT_GE(w, 400);  // drawn large, rasterised large: no blocky upscaling
    EXPECT_EQ(w, 2 * h);
    SDL_Texture* small = s->TextureFor(t->renderer(), 20, 10);
    SDL_QueryTexture(small, nullptr, nullptr, &w, &h);
    EXPECT_LE(w, 32);
}

TEST(Sprite, ExplicitSizeOverridesThePicturesOwn) {
    auto s = Sprite::FromSvg(kDot, 64, 32);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Pixels()->w, 64);
    EXPECT_EQ(s->Pixels()->h, 32);
}

TEST(Sprite, MissingOrBrokenPictureIsLoggedAndNull) {
    AssetDatabase::Clear();
    Log::Capture log;
    EXPECT_EQ(Sprite::Load("sprites/no_such_picture.svg"), nullptr);
    EXPECT_EQ(Sprite::FromSvg("<svg broken"), nullptr);
    EXPECT_FALSE(log.Lines().empty());
}

TEST(Sprite, FolderLoadsInFileNameOrder) {
    AssetDatabase::Clear();
    auto all = Resources::LoadAll<Sprite>("sprites");
    auto names = AssetDatabase::ListFolder("sprites");
    ASSERT_FALSE(all.empty());
    ASSERT_EQ(all.size(), names.size());
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->assetPath, "sprites/" + names[i]);
    EXPECT_EQ(all[0], Sprite::Load("sprites/" + names[0]));  // the same shared picture
}

}  // namespace
}  // namespace engine
