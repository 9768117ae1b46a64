/*
 * Draws small scenes and overlay shapes on a headless engine and checks the pixels of the captured
 * frames. The fixture supplies an engine and a main camera; a test adds sprites or overlay passes,
 * runs engine frames so that object changes take effect, then captures a frame and samples it.
 * Colour samples allow a small error, while tests about caching and clearing compare whole frames
 * bit for bit. The tests of shapes kept on disk build a fresh engine for each frame instead, so
 * that only the cache folder carries anything from one run to the next.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/AssetDatabase.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraShake.h"
#include "platform/render/Material.h"
#include "platform/render/PictureCache.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {
namespace {

// Works only on surfaces of four bytes a pixel, because the pitch, counted in bytes, is divided by
// 4 to step over rows. SDL_GetRGBA decodes by the surface's own format, so the channel order does
// not matter. Coordinates are not checked against the surface.
SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
    Uint32 v = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    SDL_Color c;
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// Each channel may be off by 3, which absorbs rounding in tints and blends; alpha is not compared.
void ExpectNear(SDL_Color c, int r, int g, int b) {
    EXPECT_NEAR(c.r, r, 3);
    EXPECT_NEAR(c.g, g, 3);
    EXPECT_NEAR(c.b, b, 3);
}

/// A 540x960 headless screen with a main camera 5 units high each way (96 pixels per unit).
class RendererTest : public ::testing::Test {
protected:
    // The engine member is already built when this runs. The asset database is cleared first, so a
    // test does not start with assets an earlier one loaded.
    void SetUp() override {
        AssetDatabase::Clear();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform.localPosition = {0, 0, -10};
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = Color::Hex(0x204060);
    }
    // The colour is a tint over the square's own picture. Tests expect to read the tint back
    // unchanged, so they rely on that picture being white.
    SpriteRenderer* AddSquare(const char* name, Vector3 at, Color color) {
        GameObject* go = GameObject::Create(name);
        go->transform.localPosition = at;
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Load("sprites/square.svg");
        sr->color = color;
        return sr;
    }
    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(RendererTest, ScreenshotShowsBackgroundAndSpriteColours) {
    AddSquare("Red", {0, 0, 0}, Color(1, 0, 0));
    AddSquare("Green", {2, 3, 0}, Color(0, 1, 0));
    engine.RunFrames(2);

    auto frame = Renderer::Current()->CaptureFrame();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->w, 540);
    ASSERT_EQ(frame->h, 960);
    ExpectNear(PixelAt(frame.get(), 5, 5), 0x20, 0x40, 0x60);  // background
    ExpectNear(PixelAt(frame.get(), 270, 480), 255, 0, 0);     // the red square at the centre
    // (2, 3) in world units is 192 px right and 288 px up of the centre.
    ExpectNear(PixelAt(frame.get(), 270 + 192, 480 - 288), 0, 255, 0);
    // A square is 1 unit = 96 px wide: 60 px from its centre is background again.
    ExpectNear(PixelAt(frame.get(), 270 + 60, 480), 0x20, 0x40, 0x60);
}

TEST_F(RendererTest, SharedMaterialTintsEveryRendererUsingIt) {
    auto dim = std::make_shared<Material>();
    auto* a = AddSquare("A", {-1, 0, 0}, Color::white());
    auto* b = AddSquare("B", {1, 0, 0}, Color::white());
    a->material = dim;
    b->material = dim;
    // Set after both renderers hold the material: the change must reach them through the shared
    // pointer. White times 0.5 is 127.5, hence the 128 expected below.
    dim->SetColor(Color(0.5f, 0.5f, 0.5f, 1));
    engine.RunFrames(1);

    auto frame = Renderer::Current()->CaptureFrame();
    ASSERT_TRUE(frame);
    // One unit is 96 px, so the squares at x -1 and 1 are centred 96 px either side of column 270.
    ExpectNear(PixelAt(frame.get(), 270 - 96, 480), 128, 128, 128);
    ExpectNear(PixelAt(frame.get(), 270 + 96, 480), 128, 128, 128);
}

TEST_F(RendererTest, ScreenshotIsWrittenAsPng) {
    AddSquare("Red", {0, 0, 0}, Color(1, 0, 0));
    engine.RunFrames(1);
    std::string path = (std::filesystem::temp_directory_path() / "render_test_shot.png").string();
    std::string error;
    ASSERT_TRUE(Renderer::Current()->SaveScreenshot(path, error)) << error;
    // Decoding the file again proves it is a readable image of the right size; its colours are not
    // compared.
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 540);
    EXPECT_EQ(back->h, 960);
    SDL_FreeSurface(back);
    std::filesystem::remove(path);
}

TEST_F(RendererTest, ChineseTextRendersPixels) {
    camera->backgroundColor = Color::white();
    Renderer* r = Renderer::Current();
    Vector2 size = Renderer::MeasureText("你好，坦克", 32);
    // Five full-width characters at 32 px come to about 160 px, so 100 leaves room for differences
    // between fonts.
    EXPECT_GT(size.x, 100);
    EXPECT_GT(size.y, 30);
    // The pass only registers the drawing; it runs when CaptureFrame draws the frame, so no engine
    // frame is needed here.
    r->AddOverlayPass(0, [r] {
        TextStyle st;
        st.pixelSize = 32;
        st.color = Color::black();
        r->DrawText("你好，坦克", {0, 0, 540, 100}, st);
    });
    auto frame = r->CaptureFrame();
    ASSERT_TRUE(frame);
    // Counts clearly dark pixels in the top left 200 x 50 corner of a white screen. More than 200
    // out of 10,000 means glyphs were really drawn, without tying the test to their exact shapes.
    int dark = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 200; ++x)
            if (PixelAt(frame.get(), x, y).r < 100) ++dark;
    EXPECT_GT(dark, 200);
}

TEST_F(RendererTest, OverlayPassesDrawAfterTheWorldInOrder) {
    AddSquare("Red", {0, 0, 0}, Color(1, 0, 0));
    Renderer* r = Renderer::Current();
    // All the passes fill the same rectangle, so the last one drawn decides the colour. They are
    // added as 10, 20, 5 and the 20 is removed: blue (10) must cover yellow (5), which in turn
    // covers the red square.
    r->AddOverlayPass(10, [r] { r->FillRect({260, 470, 20, 20}, Color(0, 0, 1)); });
    int removed = r->AddOverlayPass(20, [r] { r->FillRect({260, 470, 20, 20}, Color(0, 1, 0)); });
    r->AddOverlayPass(5, [r] { r->FillRect({260, 470, 20, 20}, Color(1, 1, 0)); });
    r->RemoveOverlayPass(removed);
    auto frame = r->CaptureFrame();
    ASSERT_TRUE(frame);
    ExpectNear(PixelAt(frame.get(), 270, 480), 0, 0, 255);
}

TEST_F(RendererTest, RenderersFollowEnableDisableAndDestroy) {
    SpriteRenderer* red = AddSquare("Red", {0, 0, 0}, Color(1, 0, 0));
    SpriteRenderer* green = AddSquare("Green", {2, 3, 0}, Color(0, 1, 0));
    engine.RunFrames(1);
    Renderer* r = Renderer::Current();
    // Captures a whole new frame at every call, so each sample shows the state at that moment.
    auto at = [&](int x, int y) {
        auto frame = r->CaptureFrame();
        return PixelAt(frame.get(), x, y);
    };
    // Two ways of hiding are tried side by side: one switches off the component, the other its
    // whole game object.
    red->SetEnabled(false);
    green->gameObject().SetActive(false);
    engine.RunFrames(1);
    ExpectNear(at(270, 480), 0x20, 0x40, 0x60);
    ExpectNear(at(270 + 192, 480 - 288), 0x20, 0x40, 0x60);
    EXPECT_FALSE(red->isVisible());

    red->SetEnabled(true);
    green->gameObject().SetActive(true);
    engine.RunFrames(1);
    ExpectNear(at(270, 480), 255, 0, 0);
    ExpectNear(at(270 + 192, 480 - 288), 0, 255, 0);
    EXPECT_TRUE(red->isVisible());

    // A frame is run before sampling so the removal has taken effect; the green square must
    // survive it.
    Destroy(&red->gameObject());
    engine.RunFrames(1);
    ExpectNear(at(270, 480), 0x20, 0x40, 0x60);
    ExpectNear(at(270 + 192, 480 - 288), 0, 255, 0);
}

TEST_F(RendererTest, InterfaceShapesFollowTheirPlaceColourAndClip) {
    Renderer* r = Renderer::Current();
    float x = 100;
    Color fill(1, 0, 0, 0.5f);
    bool clip = false;
    // The pass captures by reference and reads x, fill and clip each time it draws. Changing those
    // locals is therefore enough to alter the next frame, with no new registration.
    r->AddOverlayPass(0, [&] {
        if (clip) r->PushClip({0, 0, 540, 300});
        r->FillRoundedRect({x, 200, 200, 200}, 30, fill);
        r->DrawRing({x + 100, 300}, 60, 6, Color(1, 1, 1));
        if (clip) r->PopClip();
    });
    for (int pass = 0; pass < 2; ++pass) {  // the second pass draws from the cache
        auto frame = r->CaptureFrame();
        // Half of red over 0x204060: (255 + 32) / 2 is about 0x90, 64 / 2 is 0x20 and 96 / 2 is
        // 0x30.
        ExpectNear(PixelAt(frame.get(), 120, 300), 0x90, 0x20, 0x30);    // half red over the background
        // The corner's arc is centred at (130, 230) with radius 30; this pixel is about 41 px from
        // there, so it lies outside the shape.
        ExpectNear(PixelAt(frame.get(), 101, 201), 0x20, 0x40, 0x60);    // the rounded corner is cut
        // 57 px from the centre falls in the 6 px band just inside the radius of 60.
        ExpectNear(PixelAt(frame.get(), 200 - 57, 300), 255, 255, 255);  // the ring
        ExpectNear(PixelAt(frame.get(), 200, 300), 0x90, 0x20, 0x30);    // inside the ring
    }
    x = 300;  // moved: nothing left where it was
    auto moved = r->CaptureFrame();
    ExpectNear(PixelAt(moved.get(), 120, 300), 0x20, 0x40, 0x60);
    ExpectNear(PixelAt(moved.get(), 320, 300), 0x90, 0x20, 0x30);
    fill = Color(0, 0, 1);  // recoloured
    clip = true;            // and clipped above y = 300
    auto clipped = r->CaptureFrame();
    ExpectNear(PixelAt(clipped.get(), 320, 250), 0, 0, 255);
    ExpectNear(PixelAt(clipped.get(), 320, 350), 0x20, 0x40, 0x60);
}

/// A frame of shapes drawn by a fresh engine (nothing in its memory) as the first of a scene, with
/// the picture cache in `folder` (none: off).
SurfaceHandle FirstFrameOfShapes(const std::optional<std::string>& folder) {
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    std::optional<std::string> old;
    if (const char* o = std::getenv("TANKRANK_CACHE_DIR")) old = o;
    setenv("TANKRANK_CACHE_DIR", folder ? folder->c_str() : "", 1);
    // The cache is reset before the engine is made, so this run starts from the folder just set.
    PictureCache::Reset();
    SurfaceHandle frame;
    {
        // The inner scope destroys the engine before the setting is restored below; the captured
        // frame is declared outside it and outlives the engine.
        Engine engine;
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform.localPosition = {0, 0, -10};
        cam->AddComponent<Camera>()->backgroundColor = Color::Hex(0x204060);
        Renderer* r = Renderer::Current();
        r->SceneLoaded();
        r->AddOverlayPass(0, [r] {
            r->FillRoundedRect({20.3f, 40.6f, 300, 120}, 24, Color(1, 0.5f, 0, 0.8f));
            r->FillCircle({400, 500}, 70.25f, Color(0.2f, 0.9f, 0.4f));
            r->DrawRing({200, 700}, 90, 12, Color(1, 1, 1, 0.6f));
        });
        frame = r->CaptureFrame();
    }
    if (old) setenv("TANKRANK_CACHE_DIR", old->c_str(), 1);
    else unsetenv("TANKRANK_CACHE_DIR");
    PictureCache::Reset();
    return frame;
}

bool SameFrame(SDL_Surface* a, SDL_Surface* b) {
    // A missing frame never counts as equal, not even to another missing one. Rows are compared by
    // width, four bytes a pixel, which leaves out any padding at the end of a row.
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<char*>(a->pixels) + y * a->pitch, static_cast<char*>(b->pixels) + y * b->pitch,
                        size_t(a->w) * 4) != 0)
            return false;
    return true;
}

// The shapes of a scene's first frame are kept with the pictures: a later start draws exactly the
// same frame from them, and kept shapes that are damaged are filled and kept again.
TEST(RendererShapes, AScenesFirstShapesAreKeptAndALaterStartDrawsTheSameFrame) {
    // The reference is drawn with the cache off, so every later comparison is against shapes that
    // were really filled.
    SurfaceHandle filled = FirstFrameOfShapes(std::nullopt);
    ASSERT_TRUE(filled);
    testing::TempDir dir;
    const std::string folder = dir.Path().string();
    auto kept = [&] { return std::distance(std::filesystem::directory_iterator(dir.Path()), {}); };
    SurfaceHandle first = FirstFrameOfShapes(folder);
    EXPECT_TRUE(SameFrame(first.get(), filled.get()));
    const auto files = kept();
    // The pass draws three different shapes; the bound is a minimum, so other kept files do not
    // fail the test.
    EXPECT_GE(files, 3) << "each shape kept";
    SurfaceHandle later = FirstFrameOfShapes(folder);
    EXPECT_TRUE(SameFrame(later.get(), filled.get())) << "drawn from the kept shapes";

    std::vector<std::filesystem::path> paths;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) paths.push_back(e.path());
    std::vector<std::uintmax_t> sizes;
    for (const auto& p : paths) {
        // The full size is noted before the file is halved. Afterwards the same paths must have
        // these sizes again and the file count must not change, so damaged files are replaced in
        // place.
        sizes.push_back(std::filesystem::file_size(p));
        std::filesystem::resize_file(p, sizes.back() / 2);
    }
    SurfaceHandle damaged = FirstFrameOfShapes(folder);
    EXPECT_TRUE(SameFrame(damaged.get(), filled.get())) << "filled again";
    EXPECT_EQ(kept(), files);
    for (size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(std::filesystem::file_size(paths[i]), sizes[i]) << "kept again";
}

// A software frame skips its clear when its first drawing, an opaque picture, covers all of it.
// Whatever the first drawing, the frame must come out as if cleared: drawn over a surface left
// holding the frame's own background, magenta or transparent green, every pixel is the same.
TEST_F(RendererTest, AFrameComesOutAsIfClearedWhateverItsFirstDrawing) {
    struct Case {
        const char* name;
        bool ground;
        SDL_Color pixels;  ///< the ground's colour
        int w, h;          ///< its size in screen pixels (the screen is 540 x 960)
        Vector3 at;
        Color tint;
        bool shake;
        int margin = 0;     ///< a see-through border this wide around the ground
        bool hole = false;  ///< a see-through pixel amid the ground
    };
    const SDL_Color green{90, 120, 60, 255};
    // A 560 x 980 ground overhangs the screen by 10 px on each side, so a shift of 0.3 units (28.8
    // px) uncovers a strip. A 600 x 1000 one overhangs by 30 and 20 px: a margin of 12 stays off
    // the screen, one of 40 shows. The 700 px high ground leaves 130 px bare above and below.
    const Case cases[] = {
        {"opaque ground over the whole screen", true, green, 560, 980, {0, 0, 0}, Color::white(), false},
        {"the same ground tinted, still opaque", true, green, 560, 980, {0, 0, 0}, Color(0.5f, 0.8f, 1), false},
        {"the same ground shaken with the camera", true, green, 560, 980, {0, 0, 0}, Color::white(), true},
        {"the same ground shifted off an edge", true, green, 560, 980, {0.3f, 0, 0}, Color::white(), false},
        {"ground with a see-through margin off the screen",
         true,
         green,
         600,
         1000,
         {0, 0, 0},
         Color::white(),
         false,
         12},
        {"ground with a see-through margin on the screen",
         true,
         green,
         600,
         1000,
         {0, 0, 0},
         Color::white(),
         false,
         40},
        {"ground with a see-through pixel", true, green, 560, 980, {0, 0, 0}, Color::white(), false, 0, true},
        {"translucent ground", true, {90, 120, 60, 200}, 560, 980, {0, 0, 0}, Color::white(), false},
        {"opaque ground drawn translucent", true, green, 560, 980, {0, 0, 0}, Color(1, 1, 1, 0.5f), false},
        {"ground narrower than the screen (letterboxed)", true, green, 540, 700, {0, 0, 0}, Color::white(), false},
        {"no ground", false, {}, 0, 0, {0, 0, 0}, Color::white(), false},
    };
    // Stands at z -1, between the camera at z -10 and the grounds at z 0, and stays for all the
    // cases.
    AddSquare("Red", {1, 1, -1}, Color(1, 0, 0, 0.6f));  // drawn after the ground, partly see-through
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* ground = nullptr;
        if (c.ground) {
            ground = GameObject::Create("Ground");
            ground->transform.localPosition = c.at;
            auto* sr = ground->AddComponent<SpriteRenderer>();
            SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
            ASSERT_NE(pixels, nullptr);
            SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, c.pixels.r, c.pixels.g, c.pixels.b, c.pixels.a));
            if (c.margin > 0) {
                const SDL_Rect inner{c.margin, c.margin, c.w - 2 * c.margin, c.h - 2 * c.margin};
                SDL_Surface* core = SDL_DuplicateSurface(pixels);
                SDL_FillRect(pixels, nullptr, 0);
                // Without blending, the blit copies the pixels as they are, alpha included, onto
                // the cleared surface. That leaves the border fully transparent and the middle
                // exactly as it was.
                SDL_SetSurfaceBlendMode(core, SDL_BLENDMODE_NONE);
                SDL_Rect at = inner;
                SDL_BlitSurface(core, &inner, pixels, &at);
                SDL_FreeSurface(core);
            }
            if (c.hole) {
                // For 560 x 980 this is pixel (186, 326), well inside the part that lands on the
                // screen.
                const SDL_Rect pixel{c.w / 3, c.h / 3, 1, 1};
                SDL_FillRect(pixels, &pixel, 0);
            }
            sr->sprite = Sprite::FromSurface(pixels);
            sr->sprite->pixelsPerUnit = 96;  // the camera's: one sprite pixel to a screen pixel
            sr->color = c.tint;
        }
        // The shake is advanced by a few frames first. No engine frame runs between the three
        // captures below, so all of them see the same camera offset.
        if (c.shake) CameraShake::Shake(1, 20, {0.5f, 0.5f, 0}, camera);
        engine.RunFrames(c.shake ? 5 : 1);
        SurfaceHandle frames[3];
        // A pixel that is neither cleared nor drawn over keeps its starting colour, so it differs
        // between the frames. The last value has zero alpha, which also exposes leftover alpha
        // under translucent drawing.
        const Uint32 before[3] = {0xff204060u, 0xffff00ffu, 0x0000ff00u};
        for (int i = 0; i < 3; ++i) {
            // The test depends on this being the very surface CaptureFrame draws into; otherwise
            // the fills would not reach the frames and the comparisons would prove nothing.
            RenderTarget* t = RenderTarget::Surface(540, 960);
            ASSERT_NE(t, nullptr);
            SDL_FillRect(t->surface(), nullptr, before[i]);
            frames[i] = Renderer::Current()->CaptureFrame();
            ASSERT_TRUE(frames[i]);
        }
        EXPECT_TRUE(SameFrame(frames[0].get(), frames[1].get()));
        EXPECT_TRUE(SameFrame(frames[0].get(), frames[2].get()));
        if (c.shake) camera->GetComponent<CameraShake>()->StopAll();
        if (ground) Destroy(ground);
        // Lets the destroyed ground go before the next case adds its own.
        engine.RunFrames(1);
    }
}

// The other side of a sprite that turns round (a patrolling tank) is made ahead, after the first
// frames, one picture a frame; a sprite that never turns gets no mirrored copy.
TEST_F(RendererTest, TheOtherSideOfASpriteThatTurnsRoundIsMadeAhead) {
    // Each renderer gets a sprite of its own, so a picture made for one cannot be mistaken for the
    // other's. At 96 pixels per unit it is drawn at 20 x 10 px, the size asked about below.
    auto sprite = [] {
        auto s = Sprite::Solid(20, 10, {200, 40, 40, 255});
        s->pixelsPerUnit = 96;
        return s;
    };
    SpriteRenderer* turning = AddSquare("Patrol", {-1, 0, 0}, Color::white());
    turning->sprite = sprite();
    turning->turnsRound = true;
    SpriteRenderer* still = AddSquare("Still", {1, 0, 0}, Color::white());
    still->sprite = sprite();
    engine.RunFrames(1);
    for (int frame = 1; frame <= 4; ++frame) {
        ASSERT_TRUE(Renderer::Current()->CaptureFrame());
        // The fourth argument asks for the mirrored side. It must be absent after captures 1 and 2
        // and present from the third, so making it earlier fails as well as making it late.
        EXPECT_EQ(turning->sprite->HasTransformedPicture(20, 10, 0, true, false), frame >= 3) << "frame " << frame;
        EXPECT_FALSE(still->sprite->HasTransformedPicture(20, 10, 0, true, false)) << "frame " << frame;
    }
    // Turned round: drawn from the picture made ahead, and its first side is still kept.
    turning->flipX = true;
    ASSERT_TRUE(Renderer::Current()->CaptureFrame());
    EXPECT_TRUE(turning->sprite->HasTransformedPicture(20, 10, 0, false, false));
}

}  // namespace
}  // namespace engine
