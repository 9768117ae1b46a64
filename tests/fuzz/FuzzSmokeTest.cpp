// A short, fixed-seed randomized run of every fuzz target in the normal suite: the committed seeds,
// then mutants of them (flipped, cut, repeated and spliced bytes, and tokens that have broken
// readers before: 1e18, 5.0, NaN, nesting, duplicate keys). The long runs are scripts/fuzz.
#include "FuzzTargets.h"

#include "platform/io/FileIO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

// Reads each file in the target's corpus folder into memory and leaves out those that cannot be
// read.
std::vector<std::string> Seeds(const std::string& target) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(std::string(TANKRANK_FUZZ_CORPUS) + "/" + target))
        if (auto bytes = engine::FileIO::ReadAll(e.path().string())) out.push_back(*bytes);
    // Directory order is unspecified. Sorting by content keeps seed numbers stable, and the
    // mutants depend on them.
    std::sort(out.begin(), out.end());
    return out;
}

// Applies one to four random edits to its own copy of the input. The generator is shared by
// reference, so successive calls carry on its sequence instead of repeating the same edits.
std::string Mutate(std::string s, const std::vector<std::string>& seeds, std::mt19937& rng) {
    static const char* kTokens[] = {"1e18",
                                    "5.0",
                                    "-0",
                                    "1e400",
                                    "NaN",
                                    "inf",
                                    "\"",
                                    "{",
                                    "}",
                                    "[",
                                    "]",
                                    ",",
                                    ":",
                                    "null",
                                    "\"Badge\":",
                                    "\xff",
                                    "\\u0000",
                                    "\0",
                                    " ",
                                    "\n",
                                    "-2147483649",
                                    "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
                                    "\"a\":1,\"a\":2"};
    // Gives an index from 0 to n - 1. An empty range gives 0, which avoids a modulo by zero.
    auto pick = [&](std::size_t n) { return n == 0 ? std::size_t(0) : std::size_t(rng() % n); };
    const int edits = 1 + int(rng() % 4);
    for (int i = 0; i < edits; ++i) {
        switch (rng() % 6) {
            case 0:
                // Flips a single bit: flipping bit 3 turns '0' (0x30) into '8' (0x38).
                if (!s.empty()) s[pick(s.size())] ^= char(1u << (rng() % 8));
                break;
            case 1: s.insert(pick(s.size() + 1), kTokens[pick(std::size(kTokens))]); break;
            case 2:
                if (!s.empty()) {
                    std::size_t at = pick(s.size());
                    // Cuts 1 to 16 bytes but not past the end: at position 7 of 10, at most 3 go.
                    s.erase(at, 1 + pick(std::min<std::size_t>(16, s.size() - at)));
                }
                break;
            case 3:
                if (!s.empty()) {
                    std::size_t at = pick(s.size());
                    // Copies up to 32 bytes, with substr stopping at the end of the string.
                    // Picking from size + 1 places lets the copy also land at the very end.
                    std::string piece = s.substr(at, 1 + pick(32));
                    s.insert(pick(s.size() + 1), piece);
                }
                break;
            case 4: {
                const std::string& other = seeds[pick(seeds.size())];
                // Joins a head of this input, possibly empty or whole, to a tail of a seed that
                // has at least one byte.
                if (!other.empty()) s = s.substr(0, pick(s.size() + 1)) + other.substr(pick(other.size()));
                break;
            }
            default: s.insert(pick(s.size() + 1), 1, char(rng() % 256)); break;
        }
    }
    return s;
}

class FuzzSmoke : public ::testing::TestWithParam<std::string> {
protected:
    // Runs once before the first target, not once per parameter.
    static void SetUpTestSuite() { fuzz::Setup(); }
};

TEST_P(FuzzSmoke, SeedsAndMutantsNeitherCrashNorBreakRoundTrips) {
    const fuzz::Target* target = fuzz::Find(GetParam());
    ASSERT_NE(target, nullptr);
    const std::vector<std::string> seeds = Seeds(GetParam());
    // An empty list must stop here, because the mutant loop takes a modulo by its size.
    ASSERT_FALSE(seeds.empty()) << "no seed corpus for " << GetParam();
    auto run = [&](const std::string& s) {
        target->run(fuzz::Bytes(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()));
    };
    for (const auto& seed : seeds) run(seed);
    // The scene target builds a whole engine per input: fewer of those keep the suite fast.
    const int mutants = GetParam() == "scene" ? 150 : 600;
    std::mt19937 rng(20261223);
    // Starting seeds are taken in turn: with 7 seeds, mutant 9 starts from seed 2.
    for (int i = 0; i < mutants; ++i) run(Mutate(seeds[std::size_t(i) % seeds.size()], seeds, rng));
}

// Each string serves as the target's name, its corpus folder and the test's name, so it is limited
// to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fuzz, FuzzSmoke,
                         ::testing::Values("save_file", "prefs", "scene", "script", "command_line", "rivals_store",
                                           "roster", "login_session", "recording"),
                         [](const auto& test) { return test.param; });

}  // namespace
