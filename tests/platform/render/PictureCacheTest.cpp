#include "platform/render/PictureCache.h"

#include "platform/render/Sprite.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace engine {
namespace {

/// Points the cache at a folder of the test's own for its lifetime (unset: the cache is off).
class CacheFolder {
public:
    explicit CacheFolder(const std::optional<std::string>& folder) {
        if (const char* old = std::getenv("TANKRANK_CACHE_DIR")) old_ = old;
        setenv("TANKRANK_CACHE_DIR", folder ? folder->c_str() : "", 1);
        PictureCache::Reset();
    }
    ~CacheFolder() {
        if (old_) setenv("TANKRANK_CACHE_DIR", old_->c_str(), 1);
        else unsetenv("TANKRANK_CACHE_DIR");
        PictureCache::Reset();
    }

private:
    std::optional<std::string> old_;
};

SurfaceHandle Gradient(int w, int h) {
    SurfaceHandle s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = Uint32(x * 9 + y * 5) * 0x01030507u;
    return s;
}

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<char*>(a->pixels) + y * a->pitch, static_cast<char*>(b->pixels) + y * b->pitch,
                        size_t(a->w) * 4) != 0)
            return false;
    return true;
}

const char kSvg[] =
    "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' height='7' fill='#c83'/></svg>";

TEST(PictureCache, KeepsARasterPerPictureAndSizeAndIgnoresWhatItCannotTrust) {
    testing::TempDir dir;
    CacheFolder cache(dir.Path().string());
    SurfaceHandle pixels = Gradient(13, 7);
    EXPECT_FALSE(PictureCache::Load(kSvg, 13, 7)) << "nothing kept yet";
    PictureCache::Store(kSvg, 13, 7, *pixels);

    SurfaceHandle back = PictureCache::Load(kSvg, 13, 7);
    ASSERT_TRUE(back);
    EXPECT_TRUE(SamePixels(back.get(), pixels.get()));
    EXPECT_FALSE(PictureCache::Load(kSvg, 14, 7)) << "another size";
    EXPECT_FALSE(PictureCache::Load(std::string(kSvg) + " ", 13, 7)) << "an edited picture";

    // A file cut short (a crash while it was written, a full disk) or grown is not read.
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    const auto file = std::filesystem::directory_iterator(dir.Path())->path();
    const auto size = std::filesystem::file_size(file);
    std::filesystem::resize_file(file, size - 3);
    EXPECT_FALSE(PictureCache::Load(kSvg, 13, 7));
    std::filesystem::resize_file(file, size + 4);
    EXPECT_FALSE(PictureCache::Load(kSvg, 13, 7));
    { std::ofstream(file, std::ios::binary) << "not a picture at all"; }
    EXPECT_FALSE(PictureCache::Load(kSvg, 13, 7));
    // Written again, it is read again.
    PictureCache::Store(kSvg, 13, 7, *pixels);
    EXPECT_TRUE(PictureCache::Load(kSvg, 13, 7));
}

TEST(PictureCache, ASpriteDrawnAtAKeptSizeTakesTheKeptRasterAndKeepsWhatItMakes) {
    testing::TempDir dir;
    CacheFolder cache(dir.Path().string());
    // A raster kept by an earlier run (here: one that is plainly not the picture) is what the
    // sprite draws at that size: nothing is rasterised again.
    SurfaceHandle kept = Gradient(40, 40);
    PictureCache::Store(kSvg, 40, 40, *kept);
    auto sprite = Sprite::FromSvg(kSvg);
    ASSERT_TRUE(sprite);
    const Picture* drawn = sprite->TransformedPicture(40, 40, 0, false, false);
    ASSERT_TRUE(drawn);
    SurfaceHandle ours(SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888)),
        expected(SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(ours.get(), nullptr, 0xff000000u);
    SDL_FillRect(expected.get(), nullptr, 0xff000000u);
    drawn->Blit(ours.get(), 0, 0);
    Picture(Gradient(40, 40)).Blit(expected.get(), 0, 0);
    EXPECT_TRUE(SamePixels(ours.get(), expected.get()));

    // A size not kept yet is rasterised and kept for the next run.
    ASSERT_TRUE(sprite->TransformedPicture(24, 24, 0, false, false));
    EXPECT_TRUE(PictureCache::Load(kSvg, 24, 24));
}

// A picture loaded is checked by a tiny rasterisation; the check is kept like any raster, so a
// later start reads it instead of parsing the picture. A damaged kept check is made again.
TEST(PictureCache, APicturesReadabilityCheckIsKeptAndADamagedOneMadeAgain) {
    testing::TempDir dir;
    CacheFolder cache(dir.Path().string());
    ASSERT_TRUE(Sprite::FromSvg(kSvg));
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    const auto file = std::filesystem::directory_iterator(dir.Path())->path();
    const auto size = std::filesystem::file_size(file);
    SurfaceHandle check = PictureCache::Load(kSvg, 4, 4);
    ASSERT_TRUE(check) << "kept at the check's size";
    ASSERT_TRUE(Sprite::FromSvg(kSvg)) << "read back";

    std::filesystem::resize_file(file, size - 5);
    ASSERT_TRUE(Sprite::FromSvg(kSvg)) << "checked again";
    EXPECT_EQ(std::filesystem::file_size(file), size) << "and kept again";
    SurfaceHandle again = PictureCache::Load(kSvg, 4, 4);
    ASSERT_TRUE(again);
    EXPECT_TRUE(SamePixels(again.get(), check.get()));
}

TEST(PictureCache, AnEmptyFolderSettingTurnsItOff) {
    CacheFolder cache(std::nullopt);
    SurfaceHandle pixels = Gradient(5, 5);
    PictureCache::Store(kSvg, 5, 5, *pixels);
    EXPECT_FALSE(PictureCache::Load(kSvg, 5, 5));
}

}  // namespace
}  // namespace engine
