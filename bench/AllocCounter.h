#pragma once
// Counts heap allocations of the whole process (the game's, the libraries', SDL's) by standing in
// for the C allocator: malloc, calloc and realloc are counted, then passed to glibc's own. Include
// it in exactly one source of a benchmark program; it is never part of the game.
//
// With TANKRANK_ALLOC_TRACE set in the environment, every allocation made while `tracing` is on
// prints its call stack to standard error: how to find what allocates in a steady frame.
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
}

namespace alloc_counter {

inline std::atomic<uint64_t> count{0};
inline std::atomic<uint64_t> bytes{0};

struct Snapshot {
    uint64_t count, bytes;
};
inline Snapshot Now() { return {count.load(std::memory_order_relaxed), bytes.load(std::memory_order_relaxed)}; }

/// Turned on around the frames that are measured.
inline std::atomic<bool> tracing{false};
inline thread_local bool inTrace = false;

inline void Trace() {
    if (!tracing.load(std::memory_order_relaxed) || inTrace || !std::getenv("TANKRANK_ALLOC_TRACE")) return;
    inTrace = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    static const char kSep[] = "---- allocation\n";
    (void)!write(2, kSep, sizeof kSep - 1);
    backtrace_symbols_fd(frames, n, 2);
    inTrace = false;
}

}  // namespace alloc_counter

extern "C" {
void* malloc(size_t n) {
    alloc_counter::count.fetch_add(1, std::memory_order_relaxed);
    alloc_counter::bytes.fetch_add(n, std::memory_order_relaxed);
    alloc_counter::Trace();
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t k) {
    alloc_counter::count.fetch_add(1, std::memory_order_relaxed);
    alloc_counter::bytes.fetch_add(n * k, std::memory_order_relaxed);
    alloc_counter::Trace();
    return __libc_calloc(n, k);
}
void* realloc(void* p, size_t n) {
    alloc_counter::count.fetch_add(1, std::memory_order_relaxed);
    alloc_counter::bytes.fetch_add(n, std::memory_order_relaxed);
    alloc_counter::Trace();
    return __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }
}
