// What a player's machine does each frame with the game window open: a real SDL renderer on the
// window (software, under SDL's dummy video driver at 720x1280, unless the environment names a
// real driver and renderer), the whole engine frame (update, physics, drawing, present), and the
// heap allocations it makes. Beside each figure, its baseline
// from the same libraries: bare SDL clearing and presenting the same window, and bare SDL drawing
// as many pictures as the stage draws.
//
// Figures are frame times over a run of frames (p50 / p99 as counters, in ms), not Google
// Benchmark's mean, so that one slow frame in a hundred shows.
#include "AllocCounter.h"

#include "flow/GameManager.h"
#include "platform/app/ScreenView.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/io/Application.h"
#include "platform/io/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenSettings.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "stage/SimpleGame.h"
#include "stage_ui/DestroyFlash.h"
#include "stage_ui/WindowQTE.h"
#include "turret/TankController.h"
#include "turret/ToogleDarkness.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace tankrank;

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kW = 720, kH = 1280;
constexpr int kFrames = 300;
/// The shared random source's seed in the playing paths (any seed that plays shots, hits and
/// destructions before the stage ends).
constexpr uint32_t kAimingSeed = 1;

void OpenWindow() {
    // SDL's dummy driver and software renderer unless the environment names others (scripts/bench
    // runs these in a real X11 window too: SDL_VIDEODRIVER=x11, SDL_RENDER_DRIVER=opengl).
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");  // the environment's SDL_RENDER_DRIVER wins
    Log::SetStderr(false);
    Application::isHeadless = false;
    ScreenSettings::Current().width = kW;
    ScreenSettings::Current().height = kH;
    (void)RenderTarget::Window(kW, kH);
}

/// Frame times (ms) and allocations of a run of frames, reported as counters.
struct FrameRecord {
    std::vector<double> ms;
    uint64_t allocs = 0, bytes = 0;
    void Report(benchmark::State& state) const {
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        auto at = [&](double q) { return s.empty() ? 0.0 : s[std::min(s.size() - 1, size_t(q * double(s.size())))]; };
        state.counters["p50_ms"] = at(0.50);
        state.counters["p99_ms"] = at(0.99);
        state.counters["allocs_per_frame"] = double(allocs) / double(std::max<size_t>(1, ms.size()));
        state.counters["kB_per_frame"] = double(bytes) / 1024.0 / double(std::max<size_t>(1, ms.size()));
    }
};

template <class F>
void Time(FrameRecord& rec, F&& frame) {
    auto a0 = alloc_counter::Now();
    auto t0 = Clock::now();
    alloc_counter::tracing = true;
    frame();
    alloc_counter::tracing = false;
    const auto t1 = Clock::now();
    auto a1 = alloc_counter::Now();  // before the record grows
    rec.ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    rec.allocs += a1.count - a0.count;
    rec.bytes += a1.bytes - a0.bytes;
}

/// The training stage in play: the player sweeps the aim and fires at every ready moment. With
/// window:0 the same run headless (no pixels), as tests and bots play it.
void BM_Frame_TrainingStage(benchmark::State& state) {
    OpenWindow();
    Application::isHeadless = state.range(0) == 0;
    FrameRecord rec;
    int pictures = 0;
    for (auto _ : state) {
        AssetDatabase::Clear();
        Engine engine;
        engine.LoadSceneNow("stage_training");
        TankController* tank = engine.FindObjectOfType<TankController>();
        int f = 0;
        auto step = [&] {
            if (GameManager::Instance) GameManager::Instance->State = GameState::StageInProgress;
            if (SimpleGame::Instance) SimpleGame::Instance->shootingCount = 99;
            if (tank) {
                tank->HandleTurretMovement({std::sin(float(f) * 0.02f) * 0.6f, 1});
                if (f % 10 == 0) tank->HandleShoot();
            }
            if (WindowQTE::instance && WindowQTE::instance->gameObject().activeSelf() && WindowQTE::Btn_qte)
                WindowQTE::Btn_qte->onClick.Invoke();
            engine.Frame(1.0 / 60);
            ++f;
        };
        for (int i = 0; i < 60; ++i) step();  // warm: pictures rasterised, pools filled
        for (int i = 0; i < kFrames; ++i) Time(rec, step);
        pictures = Renderer::Current()->picturesDrawn();
    }
    Application::isHeadless = false;
    rec.Report(state);
    state.counters["pictures"] = pictures;
}
BENCHMARK(BM_Frame_TrainingStage)->ArgName("window")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The home screen standing still, once the rivals' progress a second after it opens has been
/// shown (the rebuild of the leaderboard then is a one-off, not a steady frame).
void BM_WindowFrame_Home(benchmark::State& state) {
    OpenWindow();
    FrameRecord rec;
    int pictures = 0;
    for (auto _ : state) {
        AssetDatabase::Clear();
        Engine engine;
        engine.LoadSceneNow("home");
        engine.RunFrames(120);
        for (int i = 0; i < kFrames; ++i) Time(rec, [&] { engine.Frame(1.0 / 60); });
        pictures = Renderer::Current()->picturesDrawn();
    }
    rec.Report(state);
    state.counters["pictures"] = pictures;
}
BENCHMARK(BM_WindowFrame_Home)->Unit(benchmark::kMillisecond)->Iterations(1);

/// A stress field drawn: 1,000 bullets and 100 tanks, each turned a little more every frame, and
/// an aim line across the screen.
void BM_WindowFrame_StressField(benchmark::State& state) {
    OpenWindow();
    FrameRecord rec;
    for (auto _ : state) {
        AssetDatabase::Clear();
        Engine engine;
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform.localPosition = {0, 0, -10};
        cam->AddComponent<Camera>()->orthographicSize = 12.8f;
        std::vector<GameObject*> movers;
        auto ball = Sprite::Load("sprites/ball.svg"), tankPic = Sprite::Load("sprites/tank.svg");
        for (int i = 0; i < 1000; ++i) {
            GameObject* b = GameObject::Create("Bullet");
            b->transform.localPosition = {float(i % 40) * 0.18f - 3.5f, float(i / 40) * 0.9f - 11, 0};
            b->transform.localScale = {0.25f, 0.25f, 1};
            b->AddComponent<SpriteRenderer>()->sprite = ball;
            movers.push_back(b);
        }
        for (int i = 0; i < 100; ++i) {
            GameObject* t = GameObject::Create("Tank");
            t->transform.localPosition = {float(i % 10) * 0.75f - 3.4f, float(i / 10) * 2.2f - 10, 0};
            t->transform.localScale = {0.5f, 0.5f, 1};
            t->AddComponent<SpriteRenderer>()->sprite = tankPic;
            movers.push_back(t);
        }
        GameObject* aim = GameObject::Create("Aim");
        auto* line = aim->AddComponent<LineRenderer>();
        line->positions = {{0, -11, 0}, {3.5f, -1, 0}, {-3.5f, 6, 0}, {1, 12, 0}};
        line->width = 0.08f;
        int f = 0;
        auto step = [&] {
            for (size_t i = 0; i < movers.size(); ++i)
                movers[i]->transform.localRotation = float((int(i) * 37 + f * 3) % 360);
            engine.Frame(1.0 / 60);
            ++f;
        };
        for (int i = 0; i < 60; ++i) step();
        for (int i = 0; i < kFrames; ++i) Time(rec, step);
    }
    rec.Report(state);
}
BENCHMARK(BM_WindowFrame_StressField)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- the playing paths: what the player's finger does ----

/// Frames of each phase of play, kept apart so that a stall of one phase is not averaged away.
struct PhaseRecords {
    FrameRecord all, press, aim, fire;
    void Report(benchmark::State& state) const {
        all.Report(state);
        auto p99 = [](const FrameRecord& r) {
            std::vector<double> s = r.ms;
            std::sort(s.begin(), s.end());
            return s.empty() ? 0.0 : s[std::min(s.size() - 1, size_t(0.99 * double(s.size())))];
        };
        state.counters["press_p99_ms"] = p99(press);
        state.counters["aim_p99_ms"] = p99(aim);
        state.counters["fire_p99_ms"] = p99(fire);
    }
};

/// Runs frames until the joystick's knob can be pressed (the prepare count-down over, the turret
/// reloaded); false when it does not come within `limit` frames.
bool WaitForKnob(Engine& engine, engine::Vector2& at, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (GameObject* knob = ScreenView::Shown("Knob"))
            if (auto p = ScreenView::TapPoint(*knob)) {
                at = *p;
                return true;
            }
        engine.Frame(1.0 / 60);
    }
    return false;
}

/// The busiest city stage played through the pointer, as a finger does it, again and again: press
/// the joystick (the field starts to dim), sweep the aim round for 1.5 s, release (the shot flies
/// and the field brightens back), tap the quick-time ring a third of a second after it shows, press
/// again once the turret has reloaded. Shots never run out; when the stage ends (cleared, or failed
/// on a hit animal) it is loaded again outside the timed frames: its closing panels are not aiming.
/// The shared random source starts from a fixed seed, so every run plays the same stage layout and
/// the same shots, hits and destructions, and runs compare. Leaves out: sound (no device), the window
/// system's own compositing (dummy driver). AIM_DEBUG=1 logs every timed frame (phase, time,
/// allocations, what was on screen) to standard error; AIM_TRACE_FRAME=N prints the call stack of
/// every allocation of timed frame N.
void BM_WindowFrame_Aiming(benchmark::State& state) {
    OpenWindow();
    const bool debug = std::getenv("AIM_DEBUG") != nullptr;
    PhaseRecords rec;
    for (auto _ : state) {
        AssetDatabase::Clear();
        Random::InitState(kAimingSeed);
        Engine engine;
        auto load = [&] {
            // As the next-stage button does it: the prepare panel's count-down starts play.
            if (GameManager::Instance) GameManager::Instance->UpdateGameState(GameState::StagePrepareUI, 0);
            engine.LoadSceneNow("stage_city_04");
            engine.RunFrames(2);
        };
        load();
        auto playing = [] {
            return GameManager::Instance && GameManager::Instance->State == GameState::StageInProgress;
        };
        // Shots never run out; the quick-time ring is tapped after a player's reaction time.
        int qteShown = 0;
        auto keepPlaying = [&] {
            if (SimpleGame::Instance) SimpleGame::Instance->shootingCount = 99;
            const bool qte =
                WindowQTE::instance && WindowQTE::instance->gameObject().activeSelf() && WindowQTE::Btn_qte;
            qteShown = qte ? qteShown + 1 : 0;
            if (qteShown > 20) WindowQTE::Btn_qte->onClick.Invoke();
        };
        int cycle = 0, timed = 0;
        while (timed < 2 * kFrames) {
            engine::Vector2 knob;
            bool ready = false;  // the knob shown while the stage is played
            for (int i = 0; i < 600 && !(ready = WaitForKnob(engine, knob, 1) && playing()); ++i)
                engine.Frame(1.0 / 60);
            if (!ready) {  // the stage ended: a fresh copy, untimed
                if (debug) std::fprintf(stderr, "reload after %d cycles, %d timed\n", cycle, timed);
                load();
                continue;
            }
            const bool warm = cycle++ == 0;  // the first cycle fills the caches untimed
            auto frame = [&](FrameRecord& phase) {
                keepPlaying();
                if (warm) return engine.Frame(1.0 / 60);
                const bool qte = qteShown > 0;
                const char* traced = std::getenv("AIM_TRACE_FRAME");  // that frame's allocations' call stacks
                if (traced && std::atoi(traced) == timed) setenv("TANKRANK_ALLOC_TRACE", "1", 1);
                auto a0 = alloc_counter::Now();
                auto t0 = Clock::now();
                alloc_counter::tracing = true;
                engine.Frame(1.0 / 60);
                alloc_counter::tracing = false;
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                auto a1 = alloc_counter::Now();
                unsetenv("TANKRANK_ALLOC_TRACE");
                for (FrameRecord* r : {&phase, &rec.all}) {
                    r->ms.push_back(ms);
                    r->allocs += a1.count - a0.count;
                    r->bytes += a1.bytes - a0.bytes;
                }
                if (debug) {
                    const auto* flash = engine.FindObjectOfType<DestroyFlash>();
                    std::fprintf(stderr, "frame %d cycle %d %s %.3f ms %d allocs%s flash %.3f sprites %zu at %.6f\n",
                                 timed, cycle,
                                 &phase == &rec.press ? "press"
                                 : &phase == &rec.aim ? "aim"
                                                      : "fire",
                                 ms, int(a1.count - a0.count), qte ? " qte" : "", flash ? flash->alphaValue : -1.f,
                                 engine.FindObjectsOfType<SpriteRenderer>().size(),
                                 std::chrono::duration<double>(t0.time_since_epoch()).count());
                }
                ++timed;
            };
            ScreenView::Press(knob);
            frame(rec.press);
            for (int i = 0; i < 90 && playing(); ++i) {  // a sweep of the aim, 60 pixels from the knob
                const float a = 1.5708f + std::sin(float(i) * 0.07f) * 1.3f;
                ScreenView::Move(knob + engine::Vector2(std::cos(a), std::sin(a)) * 60.f);
                frame(rec.aim);
            }
            ScreenView::Release(knob + engine::Vector2(0, 60));
            // The shot flies (the quick-time ring may show), the field brightens, the turret reloads.
            for (int i = 0; i < 600 && playing() && (i < 20 || !ScreenView::Shown("Knob")); ++i) frame(rec.fire);
        }
    }
    rec.Report(state);
}
BENCHMARK(BM_WindowFrame_Aiming)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The busiest city stage standing still once its count-down is over: the turret ready, nobody
/// touching (the joystick's hint bobs). What every frame between two shots costs.
void BM_WindowFrame_StageIdle(benchmark::State& state) {
    OpenWindow();
    FrameRecord rec;
    int pictures = 0;
    for (auto _ : state) {
        AssetDatabase::Clear();
        Engine engine;
        engine.LoadSceneNow("stage_city_04");
        engine::Vector2 knob;
        if (!WaitForKnob(engine, knob, 600)) {
            state.SkipWithError("the joystick never showed");
            return;
        }
        engine.RunFrames(60);
        for (int i = 0; i < kFrames; ++i) Time(rec, [&] { engine.Frame(1.0 / 60); });
        pictures = Renderer::Current()->picturesDrawn();
    }
    rec.Report(state);
    state.counters["pictures"] = pictures;
}
BENCHMARK(BM_WindowFrame_StageIdle)->Unit(benchmark::kMillisecond)->Iterations(1);

/// Home's leaderboard dragged up and down by a finger (8 pixels a frame, 40 frames each way), then
/// let go. Leaves out: the rivals' offline progress (the roster is what the scene loads with).
void BM_WindowFrame_LeaderboardScroll(benchmark::State& state) {
    OpenWindow();
    FrameRecord rec;
    for (auto _ : state) {
        AssetDatabase::Clear();
        Engine engine;
        engine.LoadSceneNow("home");
        engine.RunFrames(30);
        GameObject* list = ScreenView::Shown("scroll_leaderboard");
        std::optional<engine::Vector2> at = list ? ScreenView::TapPoint(*list) : std::nullopt;
        if (!at) {
            state.SkipWithError("the leaderboard is not shown");
            return;
        }
        for (int round = 0; round < 4; ++round) {
            ScreenView::Press(*at);
            engine::Vector2 p = *at;
            auto frame = [&] {
                if (round == 0) engine.Frame(1.0 / 60);  // the first round fills the caches untimed
                else Time(rec, [&] { engine.Frame(1.0 / 60); });
            };
            frame();
            for (int i = 0; i < 80; ++i) {
                p.y += i < 40 ? 8.f : -8.f;
                ScreenView::Move(p);
                frame();
            }
            ScreenView::Release(p);
            for (int i = 0; i < 20; ++i) frame();
        }
    }
    rec.Report(state);
}
BENCHMARK(BM_WindowFrame_LeaderboardScroll)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- baselines: bare SDL on the same window ----

/// SDL clearing and presenting the window, nothing else.
void BM_Baseline_ClearPresent(benchmark::State& state) {
    OpenWindow();
    SDL_Renderer* r = RenderTarget::OpenWindow()->renderer();
    FrameRecord rec;
    for (auto _ : state)
        for (int i = 0; i < kFrames; ++i)
            Time(rec, [&] {
                SDL_SetRenderDrawColor(r, 40, 40, 40, 255);
                SDL_RenderClear(r);
                SDL_RenderPresent(r);
            });
    rec.Report(state);
}
BENCHMARK(BM_Baseline_ClearPresent)->Unit(benchmark::kMillisecond)->Iterations(1);

/// SDL drawing `range(0)` pictures blended, one of them the full-screen ground and the others
/// `range(1)` pixels square, then presenting: the least any game drawing as many pictures of that
/// size can do. The stage draws its pictures at about 96 pixels; the stress field and a busy
/// stage's bullets and tanks at about a quarter of that (24). Leaves out: turning and mirroring
/// (the game draws those from turned copies it keeps, so they cost it no more than a plain blit).
void BM_Baseline_Sprites(benchmark::State& state) {
    OpenWindow();
    SDL_Renderer* r = RenderTarget::OpenWindow()->renderer();
    const int size = int(state.range(1));
    auto pic =
        Sprite::FromSvg(fmt::format("<svg xmlns='http://www.w3.org/2000/svg' width='{0}' height='{0}'><circle cx='{1}' "
                                    "cy='{1}' r='{2}' fill='#c83'/></svg>",
                                    size, size / 2.0, size * 0.46));
    SDL_Surface* ground = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(ground, nullptr, 0xff6a8a4a);
    SDL_Texture* groundTex = SDL_CreateTextureFromSurface(r, ground);
    SDL_FreeSurface(ground);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, pic->Pixels());
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    const int n = int(state.range(0));
    FrameRecord rec;
    for (auto _ : state)
        for (int i = 0; i < kFrames; ++i)
            Time(rec, [&] {
                SDL_RenderClear(r);
                SDL_RenderCopy(r, groundTex, nullptr, nullptr);
                for (int k = 1; k < n; ++k) {
                    SDL_Rect d{(k * 53) % (kW - size), (k * 97) % (kH - size), size, size};
                    SDL_RenderCopy(r, tex, nullptr, &d);
                }
                SDL_RenderPresent(r);
            });
    SDL_DestroyTexture(tex);
    SDL_DestroyTexture(groundTex);
    rec.Report(state);
}
BENCHMARK(BM_Baseline_Sprites)
    ->ArgNames({"pictures", "px"})
    ->Args({40, 96})
    ->Args({1000, 24})
    ->Args({1100, 24})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
