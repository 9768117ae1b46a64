/*
 * Checks how sprites are made from SVG text and picture files, and how folders of them are listed
 * and loaded. SVG text goes through FromSvg, which answers null for what it refuses, while
 * FromFile answers an oversized file with a placeholder and a reason. Pixels and TextureFor then
 * show the size really drawn. The database's root and folder listings are static state that
 * outlives a single test, so tests that depend on them clear them first or put the old root back.
 */
#include "platform/render/Sprite.h"

#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Resources.h"
#include "platform/render/RenderTarget.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// Twice as wide as high, so a test can check the proportions of a texture without knowing its
// exact size.
const char* kDot = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">
  <rect width="20" height="10" fill="#ff0000"/></svg>)";

TEST(Sprite, SvgKeepsItsSizeAndRasterisesAtTheDrawnSize) {
    auto s = Sprite::FromSvg(kDot);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->width, 20);
    EXPECT_EQ(s->height, 10);
    // 20 pixels make 0.2 world units, that is 100 pixels to a unit.
    EXPECT_FLOAT_EQ(s->worldSize().x, 0.2f);

    // Textures belong to a renderer, so a target has to exist first. At 64 x 64 it is smaller than
    // the 400 x 200 asked for below: the texture follows the drawn size, not the target's.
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
    // A bound instead of exactly 20 leaves the choice of raster size open, yet still fails if the
    // 400 wide texture is handed out again.
    EXPECT_LE(w, 32);
}

TEST(Sprite, ExplicitSizeOverridesThePicturesOwn) {
    auto s = Sprite::FromSvg(kDot, 64, 32);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Pixels()->w, 64);
    EXPECT_EQ(s->Pixels()->h, 32);
}

TEST(Sprite, SizeIsTheRasterisersWhateverTheTagLooksLike) {
    // Starts with the bracket that closes the tag each case leaves open, so only the tag differs
    // between cases.
    const char* body = R"(><rect width="30" height="12" fill="#00ff00"/></svg>)";
    struct Case {
        const char* tag;
        // 0 means the exact size is left open, as for 30.6 x 12.2, where rounding decides; the
        // stated size must still match the pixels.
        int w, h;
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="12")", 30, 12},
        {R"(<svg xmlns='http://www.w3.org/2000/svg' width='30px' height='12px')", 30, 12},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 12")", 30, 12},  // no width: the view box
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="30.6" height="12.2" viewBox="0 0 30 12")", 0, 0},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" stroke-width="3" width="30" height="12")", 30, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        auto s = Sprite::FromSvg(std::string(c.tag) + body);
        ASSERT_TRUE(s);
        ASSERT_TRUE(s->Pixels());
        EXPECT_EQ(s->width, s->Pixels()->w);  // what the size says is what is drawn
        EXPECT_EQ(s->height, s->Pixels()->h);
        if (c.w) {
            EXPECT_EQ(s->width, c.w);
            EXPECT_EQ(s->height, c.h);
        }
        // The pitch is in bytes and may include padding, so a row is pitch / 4 pixels long, not
        // the width. With 30 x 12 and a pitch of 120 this reads index 6 * 30 + 1 = 181: row 6,
        // column 1.
        const Uint32 mid =
            static_cast<Uint32*>(s->Pixels()->pixels)[(s->Pixels()->h / 2) * (s->Pixels()->pitch / 4) + 1];
        EXPECT_EQ(mid, 0xff00ff00u);  // ARGB: the green picture itself
    }
}

TEST(Sprite, MissingOrBrokenPictureIsLoggedAndNull) {
    AssetDatabase::Clear();
    // Must exist before the two calls below, so that what they log is captured.
    Log::Capture log;
    EXPECT_EQ(Sprite::Load("sprites/no_such_picture.svg"), nullptr);
    EXPECT_EQ(Sprite::FromSvg("<svg broken"), nullptr);
    EXPECT_FALSE(log.Lines().empty());
}

// SVGs without a size of their own: readable ones take it from their viewBox or what they draw;
// the rest are refused (and, under the leak checker, leave nothing behind).
TEST(Sprite, SvgWithoutPixelSizeLoadsFromItsViewBoxOrIsRefused) {
    struct Case {
        const char* svg;
        int width;  // 0: refused
    };
    const Case cases[] = {
        {"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 30 12'><rect width='30' height='12' fill='red'/></svg>",
         30},
        {"<svg xmlns='http://www.w3.org/2000/svg'><rect x='0' y='0' width='8' height='4' fill='red'/></svg>", 8},
        {"<svg broken", 0},
        {"<svg></svg>", 0},
        {"<svg/>", 0},
        {"not a picture", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.svg);
        auto s = Sprite::FromSvg(c.svg);
        if (c.width == 0) {
            EXPECT_EQ(s, nullptr);
        } else {
            ASSERT_TRUE(s);
            EXPECT_EQ(s->width, c.width);
            ASSERT_TRUE(s->Pixels());
        }
    }
}

// Pictures whose size goes past the cap are refused before anything is rasterised, however the
// size is written.
TEST(Sprite, PicturesLargerThanTheCapAreRefused) {
    // The drawing is a small 30 x 12 in each case, so only the size given by the tag can cause a
    // refusal.
    const char* body = R"(><rect width="30" height="12" fill="#00ff00"/></svg>)";
    // The cap is inclusive: 4096 loads and 4097 does not, and one side over it is enough.
    // Millimetres count at 96 pixels to the inch, so 300mm is 300 / 25.4 * 96 = 1133.9, rounded to
    // 1134.
    struct Case {
        const char* tag;
        bool loads;
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="4096" height="100")", true},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="4097" height="100")", false},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="20000" height="20000" viewBox="0 0 30 12")", false},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="20000.5px" height="12")", false},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="300mm" height="100mm")", true},    // 1134 x 378
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="2000mm" height="100mm")", false},  // 7559 wide
        {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 50000 12")", false},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="1e9" height="1e9")", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(Sprite::FromSvg(std::string(c.tag) + body) != nullptr, c.loads);
    }
    EXPECT_EQ(Sprite::FromSvg(kDot, Sprite::kMaxSide + 1, 10), nullptr);  // nor drawn larger on request
    // The same words are expected inside FromFile's error in the next test, so a change of wording
    // must be made in both.
    EXPECT_EQ(Sprite::SizeProblem(20000, 20000), "20000x20000 pixels, more than 4096 on a side");
    EXPECT_EQ(Sprite::SizeProblem(4096, 4096), "");
}

// From a file the loader answers with the placeholder and says why; a PNG is judged by its
// header, before a byte of it is decoded.
TEST(Sprite, AFileTooLargeGivesThePlaceholderWithTheReason) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("sprite-cap-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const unsigned char png[] = {
        0x89, 'P', 'N', 'G',  '\r', '\n', 0x1a, '\n', 0,    0, 0, 13, 'I', 'H', 'D',
        'R',  0,   0,   0x4e, 0x20, 0,    0,    0x4e, 0x20, 8, 6, 0,  0,   0};  // 20000 x 20000
    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // disk before FromFile opens it.
    std::ofstream(dir / "huge.png", std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
    std::ofstream(dir / "huge.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20000" height="20000"/>)";
    for (const char* name : {"huge.png", "huge.svg"}) {
        SCOPED_TRACE(name);
        std::string error;
        auto s = Sprite::FromFile((dir / name).string(), error);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->width, Sprite::Placeholder()->width);
        EXPECT_EQ(error, "the picture is 20000x20000 pixels, more than 4096 on a side; a placeholder is drawn instead");
    }
    std::filesystem::remove_all(dir);
}

TEST(Sprite, FolderLoadsInFileNameOrder) {
    AssetDatabase::Clear();
    auto all = Resources::LoadAll<Sprite>("sprites");
    auto names = AssetDatabase::ListFolder("sprites");
    ASSERT_FALSE(all.empty());
    // ListFolder names files of every type, so this holds only while everything in the folder
    // loads as a sprite.
    ASSERT_EQ(all.size(), names.size());
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->assetPath, "sprites/" + names[i]);
    // Shared pointers compare by address: an equal but separate copy would fail here.
    EXPECT_EQ(all[0], Sprite::Load("sprites/" + names[0]));  // the same shared picture
}

// Listings are read once; a new root or a cleared database reads the folder again.
TEST(Sprite, FolderListingIsKeptUntilTheDatabaseForgetsIt) {
    // The root is shared by the whole process; without restoring it, later tests would look for
    // assets in a deleted folder.
    const std::string oldRoot = AssetDatabase::Root();
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "tankrank-listing-test";
    // The folder name is fixed, so files left by an interrupted run, such as a.svg, would spoil
    // the first listing.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "pics");
    // The content is no picture at all: only names and extensions matter to the listings.
    auto touch = [&](const char* name) { std::ofstream(root / "pics" / name) << "x"; };
    touch("b.png");
    AssetDatabase::SetRoot(root.string());
    // This first call reads the folder and fills the kept listing, which the next check relies on.
    EXPECT_EQ(Resources::FilesFor("pics", typeid(Sprite)), std::vector<std::string>{"pics/b.png"});
    touch("a.svg");
    touch("notes.txt");
    EXPECT_EQ(AssetDatabase::ListFolder("pics"), std::vector<std::string>{"b.png"});
    AssetDatabase::Clear();
    EXPECT_EQ(AssetDatabase::ListFolder("pics"), (std::vector<std::string>{"a.svg", "b.png", "notes.txt"}));
    // The trailing slash does not double in the paths, and asking for sprites leaves out
    // notes.txt.
    EXPECT_EQ(Resources::FilesFor("pics/", typeid(Sprite)), (std::vector<std::string>{"pics/a.svg", "pics/b.png"}));
    // No Clear this time: changing the root must forget the listing by itself, or the three names
    // would still come back. The check needs the old root to have no files under pics.
    AssetDatabase::SetRoot(oldRoot);
    EXPECT_TRUE(AssetDatabase::ListFolder("pics").empty());
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine
