#pragma once
// The inputs an attacker (or a damaged disk) controls, each as one target that takes raw bytes:
// the save file, the preference store, the rivals store, the roster table, the login session file,
// scene JSON, the script and the command line. Each target must never crash, hang or trip a
// sanitizer, and checks its own round trips (abort on a break).
// Driven by libFuzzer (fuzz/FuzzMain.cpp, the `fuzz` preset) and, briefly, by the test suite.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fuzz {

using Bytes = std::span<const std::uint8_t>;

struct Target {
    const char* name;  ///< also the corpus folder: fuzz/corpus/<name>/
    void (*run)(Bytes input);
};

/// Every target, in a fixed order.
[[nodiscard]] const std::vector<Target>& Targets();
/// The one called `name`, or nullptr.
[[nodiscard]] const Target* Find(const std::string& name);

/// Once per process: a private data directory, the shipped assets, quiet logging.
void Setup();

}  // namespace fuzz
