#pragma once
// The few standard pieces that the browser build's library (libc++ 13 of emscripten 3.1.6) lacks
// or keeps elsewhere, in one place. Everywhere else the code reads as standard C++20; a native
// build gets the standard ones unchanged:
// - coroutines live in <experimental/coroutine>, namespace std::experimental: engine::coro names
//   whichever the library has;
// - floating-point std::from_chars is missing: engine::FromChars parses the same grammar (no
//   leading space or '+', no hex, the C locale) and answers the same way;
// - getrandom is missing (getentropy exists): engine::FillRandom fills a buffer from the system's
//   source, true when every byte came.
#if __has_include(<coroutine>)
#include <coroutine>
#define ENGINE_CORO_NS std
#else
#include <experimental/coroutine>
#define ENGINE_CORO_NS std::experimental
// Clang 14 warns at every coroutine that it found the traits in std::experimental; that is the
// only place this library has them.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
#endif

#include <charconv>
#include <cstddef>
#include <system_error>
#include <type_traits>

// The library says by this macro that its from_chars reads floating-point numbers too.
#if !defined(__cpp_lib_to_chars) && !defined(ENGINE_NO_FLOAT_FROM_CHARS)
#define ENGINE_NO_FLOAT_FROM_CHARS 1
#endif

namespace engine {

namespace coro {
using ENGINE_CORO_NS::coroutine_handle;
using ENGINE_CORO_NS::suspend_always;
using ENGINE_CORO_NS::suspend_never;
}  // namespace coro

namespace detail {
/// The floating-point from_chars built on strtod / strtof, for a library without one. Built on
/// every platform, so that the native tests hold it to the standard one.
std::from_chars_result PortableFromChars(const char* first, const char* last, double& value);
std::from_chars_result PortableFromChars(const char* first, const char* last, float& value);
}  // namespace detail

/// std::from_chars for a decimal floating-point number (chars_format::general).
inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
#ifdef ENGINE_NO_FLOAT_FROM_CHARS
    return detail::PortableFromChars(first, last, value);
#else
    return std::from_chars(first, last, value);
#endif
}
inline std::from_chars_result FromChars(const char* first, const char* last, float& value) {
#ifdef ENGINE_NO_FLOAT_FROM_CHARS
    return detail::PortableFromChars(first, last, value);
#else
    return std::from_chars(first, last, value);
#endif
}
/// Integers are std::from_chars everywhere; here so that callers use one name for numbers.
template <class Int>
requires std::is_integral_v<Int> std::from_chars_result FromChars(const char* first, const char* last, Int& value,
                                                                  int base = 10) {
    return std::from_chars(first, last, value, base);
}

/// Fills `size` bytes from the operating system's random source (getrandom, or getentropy where
/// getrandom is missing). False when it could not give them all.
[[nodiscard]] bool FillRandom(void* buffer, std::size_t size);

}  // namespace engine

#undef ENGINE_CORO_NS
