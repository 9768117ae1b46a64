// Reading JSON: every store (profile, rivals, preferences, login session) and every content file
// goes through JsonReader, so a file near the read cap (FileIO::MaxReadSize, 64 MiB) must load in
// well under a second whatever its shape. Objects with very many members are the hard case: a
// member looked up or checked against all the members before it makes reading quadratic.
//
// Baselines: nlohmann's own SAX pass with nothing built (the lower bound for any reader on this
// library) and nlohmann's DOM parser into its std::map document (no member order kept).
#include "platform/core/Log.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/FileIO.h"
#include "platform/io/JsonReader.h"
#include "platform/io/Prefs.h"
#include "profile/PlayerSave.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace {

/// One object of `keys` members "k0".."kN" with small integer values, after `prefix` members.
std::string WideObject(std::size_t keys, const std::string& prefix = "") {
    std::string text = "{" + prefix;
    text.reserve(keys * 16);
    for (std::size_t i = 0; i < keys; ++i) {
        if (i > 0 || !prefix.empty()) text += ',';
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i % 1000);
    }
    text += "}";
    return text;
}

/// A profile as the game writes it, with `extra` members a damaged or hostile file added.
std::string ProfileWithExtraKeys(std::size_t extra) {
    return WideObject(extra,
                      R"("Uid":"u1","Name":"玩家","Nationality":"CN","Badge":12,"Rank":3,"Gender":1,"Avatar":2)");
}

/// Content-shaped text: an array of small objects (scene entries) up to about `bytes`.
std::string ContentShaped(std::size_t bytes) {
    std::string text = "[";
    for (std::size_t i = 0; text.size() < bytes; ++i) {
        if (i > 0) text += ',';
        text += R"({"name":"Tank)" + std::to_string(i) +
                R"(","layer":7,"position":[1.5,-2.25,0],"components":[{"type":"Damagable","maxHealth":100}]})";
    }
    text += "]";
    return text;
}

struct NullSax : nlohmann::json_sax<nlohmann::json> {
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

void SetBytes(benchmark::State& state, const std::string& text) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["MiB"] = double(text.size()) / (1 << 20);
}

void BM_ReadWideObject(benchmark::State& state) {
    const std::string text = WideObject(std::size_t(state.range(0)));
    for (auto _ : state) {
        auto r = engine::JsonReader::Parse(text);
        if (!r.ok()) state.SkipWithError(r.fault.c_str());
        benchmark::DoNotOptimize(r.value);
    }
    SetBytes(state, text);
}
BENCHMARK(BM_ReadWideObject)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

void BM_Baseline_NlohmannSaxOnly(benchmark::State& state) {
    const std::string text = WideObject(std::size_t(state.range(0)));
    for (auto _ : state) {
        NullSax sax;
        benchmark::DoNotOptimize(nlohmann::json::sax_parse(text, &sax));
    }
    SetBytes(state, text);
}
BENCHMARK(BM_Baseline_NlohmannSaxOnly)->Arg(400000)->Unit(benchmark::kMillisecond);

void BM_Baseline_NlohmannMapDom(benchmark::State& state) {
    const std::string text = WideObject(std::size_t(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    SetBytes(state, text);
}
BENCHMARK(BM_Baseline_NlohmannMapDom)->Arg(400000)->Unit(benchmark::kMillisecond);

/// The reported case: a profile with 400,000 extra members (6.5 MB) read as the game reads it.
void BM_ReadProfileWithExtraKeys(benchmark::State& state) {
    const std::string text = ProfileWithExtraKeys(std::size_t(state.range(0)));
    for (auto _ : state) {
        std::string fault;
        auto save = tankrank::PlayerSave::FromJsonText(text, &fault);
        if (!save) state.SkipWithError(fault.c_str());
        benchmark::DoNotOptimize(save);
    }
    SetBytes(state, text);
}
BENCHMARK(BM_ReadProfileWithExtraKeys)->Arg(400000)->Unit(benchmark::kMillisecond);

/// The preference store loading a file of 200,000 entries (its first access after start).
void BM_LoadPrefsWithManyEntries(benchmark::State& state) {
    engine::Log::Capture quiet;
    const auto dir =
        std::filesystem::path(std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp") / "tankrank-json-bench";
    std::filesystem::create_directories(dir);
    engine::DataDirectory::Set(dir.string());
    const std::string text = WideObject(std::size_t(state.range(0)));
    if (!engine::FileIO::WriteAtomic(engine::DataDirectory::Join(engine::Prefs::FileName), text))
        state.SkipWithError("cannot write the preference file");
    for (auto _ : state) {
        engine::Prefs::Reset();
        benchmark::DoNotOptimize(engine::Prefs::GetInt("k1"));
    }
    engine::Prefs::Reset();
    std::filesystem::remove_all(dir);
    SetBytes(state, text);
}
BENCHMARK(BM_LoadPrefsWithManyEntries)->Arg(200000)->Unit(benchmark::kMillisecond);

/// Files just under the read cap: one object of members, and content-shaped entries.
void BM_ReadAtSizeCap_OneObject(benchmark::State& state) {
    std::string text = WideObject(1);
    for (std::size_t keys = 1u << 20;; keys += keys / 8) {
        std::string next = WideObject(keys);
        if (next.size() > engine::FileIO::MaxReadSize) break;
        text = std::move(next);
    }
    for (auto _ : state) {
        auto r = engine::JsonReader::Parse(text);
        if (!r.ok()) state.SkipWithError(r.fault.c_str());
        benchmark::DoNotOptimize(r.value);
    }
    SetBytes(state, text);
}
BENCHMARK(BM_ReadAtSizeCap_OneObject)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadAtSizeCap_ContentShaped(benchmark::State& state) {
    const std::string text = ContentShaped(engine::FileIO::MaxReadSize - 200);
    for (auto _ : state) {
        auto r = engine::JsonReader::Parse(text);
        if (!r.ok()) state.SkipWithError(r.fault.c_str());
        benchmark::DoNotOptimize(r.value);
    }
    SetBytes(state, text);
}
BENCHMARK(BM_ReadAtSizeCap_ContentShaped)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
