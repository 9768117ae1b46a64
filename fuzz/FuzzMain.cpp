// One libFuzzer binary per target (TANKRANK_FUZZ_TARGET names it); see scripts/fuzz.
#include "FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    // An unknown name stops the run here, which is why the per-input function uses its lookup
    // unchecked.
    if (!fuzz::Find(TANKRANK_FUZZ_TARGET)) {
        std::fprintf(stderr, "no fuzz target %s\n", TANKRANK_FUZZ_TARGET);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Looked up once, on the first input; the target table is static, so the pointer stays valid.
    static const fuzz::Target* target = fuzz::Find(TANKRANK_FUZZ_TARGET);
    target->run(fuzz::Bytes(data, size));
    return 0;
}
