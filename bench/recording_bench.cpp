// What recording a run costs: the bytes a minute of play adds to the file, and the time the
// recorder adds to a frame. A minute of the training stage headless, the player dragging the
// joystick and firing every four seconds (30 frames of drag each), with and without --record;
// and the recorder alone, taking a frame with 0, 1 and 10 inputs. Files go to /dev/shm when it
// exists, so the disk under other builds is not what is measured.
#include "platform/app/AppRun.h"
#include "platform/app/Recorder.h"
#include "platform/app/ScreenView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/input/Input.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path Scratch() {
    const fs::path root = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path dir = root / ("tankrank-recording-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

/// One minute of drag-and-fire play; arg 0: plain run, 1: recorded.
void BM_MinuteOfPlay(benchmark::State& state) {
    engine::Log::SetStderr(false);
    const fs::path dir = Scratch();
    const bool record = state.range(0) != 0;
    constexpr int kFrames = 60 * 60;
    double stepSeconds = 0, bytes = 0;
    int runs = 0;
    for (auto _ : state) {
        fs::remove_all(dir / "data");
        fs::remove(dir / "run.tkrec");
        std::vector<std::string> args = {"--headless",
                                         "--scene",
                                         "stage_training",
                                         "--seed",
                                         "1",
                                         "--data-dir",
                                         (dir / "data").string(),
                                         "--frames",
                                         std::to_string(kFrames)};
        if (record) args.insert(args.end(), {"--record", (dir / "run.tkrec").string()});
        int code = 0;
        auto run = engine::AppRun::Start(args, code);
        if (!run) {
            state.SkipWithError("the run did not start");
            return;
        }
        engine::Vector2 finger;
        const auto start = std::chrono::steady_clock::now();
        while (true) {
            const int64_t f = run->frames(), phase = f % 240;
            if (phase == 60) {
                if (engine::GameObject* knob = engine::ScreenView::Shown("Knob"))
                    if (auto at = engine::ScreenView::TapPoint(*knob)) {
                        finger = *at;
                        engine::ScreenView::Press(finger);
                    }
            } else if (phase > 60 && phase <= 90) {
                finger += engine::Vector2{1, 2};
                engine::ScreenView::Move(finger);
            } else if (phase == 91) {
                engine::ScreenView::Release(finger);
            }
            if (!run->Step()) break;
        }
        stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        (void)run->Finish();
        ++runs;
        if (record) bytes += double(fs::file_size(dir / "run.tkrec"));
    }
    state.counters["us_per_frame"] = stepSeconds / runs / kFrames * 1e6;
    if (record) state.counters["KB_per_minute"] = bytes / runs / 1024.0;
    fs::remove_all(dir);
}
BENCHMARK(BM_MinuteOfPlay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

/// The recorder alone: a frame's time step and `range(0)` pointer moves, written to the file.
void BM_RecorderFrame(benchmark::State& state) {
    engine::Log::SetStderr(false);
    const fs::path dir = Scratch();
    std::string error;
    auto recorder = engine::Recorder::Start((dir / "frames.tkrec").string(), engine::Json{{"format", 1}},
                                            std::size_t(1) << 40, error);
    if (!recorder) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<engine::InputEvent> inputs(std::size_t(state.range(0)));
    for (std::size_t i = 0; i < inputs.size(); ++i) inputs[i].position = {float(i), 480.5f};
    for (auto _ : state) {
        recorder->BeginFrame(1.0 / 59.7);
        engine::Input::frameTap(inputs);
    }
    state.counters["bytes_per_frame"] =
        benchmark::Counter(double(recorder->bytesWritten()) / double(state.iterations()));
    recorder.reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_RecorderFrame)->Arg(0)->Arg(1)->Arg(10);

/// What a recorded run pays once at start: hashing the content folder, and the whole header
/// (identity, the data directory's stores) of a player with a profile and a roster.
void BM_ContentHash(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::Recorder::ContentHash(engine::AssetDatabase::Root()));
}
BENCHMARK(BM_ContentHash)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
