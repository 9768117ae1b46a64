#pragma once
// --validate: loads every data asset, template and scene under assets/ and checks each
// component's own content rules; prints each fault as `file: path: problem`.
#include <cstdio>

namespace engine {

class Validator {
public:
    /// Number of faults found (printed to `out`).
    static int Run(std::FILE* out);
};

}  // namespace engine
