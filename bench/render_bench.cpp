// One software-rendered 720x1280 frame of a busy stage: 60 sprites (SVG pictures, rotated, some
// flipped and tinted), 10 world-space labels (Chinese and numbers) and an aim polyline.
// Target: <= 4 ms per frame. Beside it, the screen-wide effects alone (a destroy flash's fading
// vignette, a window's translucent backdrop), as a frame of the playing paths adds them.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/AssetDatabase.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Picture.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenSettings.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

using namespace engine;

// Fills a scene with a camera, sprites, labels and an aim line, then times how long the renderer
// takes to draw it into an offscreen surface. The benchmark sets the screen size and makes the
// engine before it builds the stage, and runs one engine frame before the first draw. The timed
// loop repeats the draw alone, with no engine frames in between, so the picture stays the same.
void BuildStage() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = {0, 0, -10};
    cam->AddComponent<Camera>()->orthographicSize = 8;
    const char* pictures[] = {"sprites/tank.svg", "sprites/ball.svg", "sprites/wall.svg", "sprites/tank_body.svg"};
    for (int i = 0; i < 60; ++i) {
        GameObject* go = GameObject::Create("S" + std::to_string(i));
        // Eight to a row: i = 13 is column 5 of row 1, at x = -4 + 5 * 1.1 = 1.5 and y = -7 + 1.9
        // = -5.1.
        go->transform.localPosition = {-4 + (i % 8) * 1.1f, -7 + (i / 8) * 1.9f, 0};
        go->transform.localRotation = float(i * 17 % 360);
        float s = 0.6f + (i % 5) * 0.2f;
        go->transform.localScale = {s, s, 1};
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Load(pictures[i % 4]);
        sr->flipX = i % 3 == 0;
        sr->color = i % 7 == 0 ? Color(1, 0.8f, 0.8f) : Color::white();
        sr->sortingOrder = i % 3;
    }
    for (int i = 0; i < 10; ++i) {
        GameObject* go = GameObject::Create("L" + std::to_string(i));
        go->transform.localPosition = {-3 + (i % 2) * 6.f, -6 + i * 1.3f, 0};
        auto* t = go->AddComponent<TextLabel>();
        // Mixes two kinds of text: i = 3 gives "-75", while even numbers give a Chinese word and a
        // number.
        t->text = i % 2 ? "-" + std::to_string(25 * i) : "坦克 " + std::to_string(i);
        t->characterSize = 0.6f;
        t->color = Color::Hex(0xFFE066);
        t->sortingOrder = 5;
    }
    GameObject* aim = GameObject::Create("Aim");
    auto* line = aim->AddComponent<LineRenderer>();
    line->positions = {{0, -7, 0}, {3.5f, -1, 0}, {-3.5f, 4, 0}, {1, 7.5f, 0}};
    line->width = 0.08f;
    line->color = Color(1, 1, 1, 0.8f);
    line->sortingOrder = 4;
}

void BM_SoftwareFrame720x1280(benchmark::State& state) {
    // The last argument, 0, leaves a video driver already set in the environment as it is;
    // otherwise the dummy one lets this run without a display.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ScreenSettings::Current().width = 720;
    ScreenSettings::Current().height = 1280;
    AssetDatabase::Clear();
    Engine engine;
    BuildStage();
    engine.RunFrames(1);
    Renderer* r = Renderer::Current();
    RenderTarget* t = RenderTarget::Surface(720, 1280);
    r->DrawFrame(t->renderer(), 720, 1280);  // warm: rasterise pictures and text once
    for (auto _ : state) {
        r->DrawFrame(t->renderer(), 720, 1280);
        // Makes the compiler treat the drawn pixels as used, so it cannot discard writes to them.
        benchmark::ClobberMemory();
    }
    state.SetLabel("60 sprites, 10 labels, 1 polyline");
}
BENCHMARK(BM_SoftwareFrame720x1280)->Unit(benchmark::kMillisecond);

/// A screen-wide effect over a 720x1280 frame, as a tank's destruction flashes it: a translucent
/// picture (the flash's vignette, every pixel between 12% and 100% opaque) blitted with a fading
/// alpha, and a translucent flat backdrop (the quick-time window's) blended over the frame.
void BM_ScreenEffect720x1280(benchmark::State& state) {
    const bool picture = state.range(0) == 0;
    SurfaceHandle frame(SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGB888));
    SDL_FillRect(frame.get(), nullptr, 0xff6a8a4a);
    AssetDatabase::Clear();
    auto vignette = Sprite::Load("sprites/effects/flash_vignette.svg");
    const Picture* flash = vignette ? vignette->TransformedPicture(720, 1280, 0, false, false) : nullptr;
    if (!flash) return state.SkipWithError("no vignette");
    int step = 0;
    for (auto _ : state) {
        const Uint8 a = Uint8(200 - step++ % 100);
        if (picture) flash->Blit(frame.get(), 0, 0, {255, 255, 255, a});
        else Picture::BlendFill(frame.get(), {0, 0, 720, 1280}, {13, 13, 31, a});
        benchmark::ClobberMemory();
    }
    state.SetLabel(picture ? "vignette picture, fading" : "flat backdrop");
}
BENCHMARK(BM_ScreenEffect720x1280)->ArgName("flat")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
