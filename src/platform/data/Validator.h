#pragma once
// --validate: loads every data asset, template and scene under assets/ the way the game loads
// them (so every content rule of ContentChecks runs) and prints each fault once, as
// `file: /json/pointer: problem`. A fault that only follows from another one (a scene that
// cannot use a template because the template itself is at fault) is not repeated.
#include <cstdio>
#include <string>
#include <vector>

namespace engine {

class Validator {
public:
    /// Number of faults found (printed to `out`).
    static int Run(std::FILE* out);
    /// The faults as printed, one per entry (for tests).
    [[nodiscard]] static std::vector<std::string> Collect();
};

}  // namespace engine
