/*
 * Reads decimal floating-point numbers through strtod and strtof with the results of
 * std::from_chars, and fills buffers with random bytes from the system. NumberEnd first measures
 * how much of the text is a number, and ParseFloating converts a copy of just that part. The wider
 * grammar of strtod, such as leading spaces, '+' and hex, therefore never comes into play.
 */
#include "platform/core/StdCompat.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#if defined(__EMSCRIPTEN__)
#include <unistd.h>  // getentropy
#else
#include <sys/random.h>  // getrandom
#endif

namespace engine {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// word must be in lower case, as only the text is folded.
bool StartsWithNoCase(const char* p, const char* last, const char* word) {
    for (; *word; ++p, ++word) {
        if (p == last) return false;
        char c = *p;
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != *word) return false;
    }
    return true;
}

/// The end of the longest prefix of [first, last) that std::from_chars (general format) reads as a
/// number, or `first` when there is none.
const char* NumberEnd(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    // Tested before "inf", which would otherwise match first and leave "inity" unread.
    if (StartsWithNoCase(p, last, "infinity")) return p + 8;
    if (StartsWithNoCase(p, last, "inf")) return p + 3;
    if (StartsWithNoCase(p, last, "nan")) {
        p += 3;
        if (p != last && *p == '(') {  // nan(n-char-sequence)
            const char* q = p + 1;
            while (q != last && (IsDigit(*q) || (*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z') || *q == '_')) ++q;
            // Without the closing bracket only "nan" counts: "nan(12" ends before the '('.
            if (q != last && *q == ')') return q + 1;
        }
        return p;
    }
    // "0x1F" stops at the 'x' and reads as 0.
    const char* digits = p;
    while (p != last && IsDigit(*p)) ++p;
    bool any = p != digits;
    if (p != last && *p == '.') {
        const char* q = p + 1;
        while (q != last && IsDigit(*q)) ++q;
        any = any || q != p + 1;
        p = q;
    }
    // "5." and ".5" have a digit and pass; "-." has none, so not even its sign is consumed.
    if (!any) return first;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        const char* exponent = q;
        while (q != last && IsDigit(*q)) ++q;
        if (q != exponent) p = q;  // "1e" reads as 1, leaving the 'e'
    }
    return p;
}

template <class T, class Parse>
std::from_chars_result ParseFloating(const char* first, const char* last, T& value, Parse parse) {
    const char* end = NumberEnd(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    const std::string text(first, end);  // strtod needs an ending; the C locale is the only one here
    // strtod sets errno on failure but does not clear it on success, so an old ERANGE would be
    // mistaken for a new one.
    errno = 0;
    char* stop = nullptr;
    const T parsed = parse(text.c_str(), &stop);
    if (stop != text.c_str() + text.size()) return {first, std::errc::invalid_argument};
    // ERANGE may also be set for a subnormal result, which is kept: 1e-310 is a valid double.
    // 1e999 becomes infinite and 1e-999 becomes zero, and both are refused with value untouched
    // and the pointer past the number.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == T(0))) return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc()};
}

}  // namespace

std::from_chars_result detail::PortableFromChars(const char* first, const char* last, double& value) {
    return ParseFloating(first, last, value, [](const char* s, char** e) { return std::strtod(s, e); });
}

// strtof rounds once, straight to float; going through double could round twice.
std::from_chars_result detail::PortableFromChars(const char* first, const char* last, float& value) {
    return ParseFloating(first, last, value, [](const char* s, char** e) { return std::strtof(s, e); });
}

// A size of zero succeeds without a system call. On false, the front of the buffer may already be
// overwritten.
bool FillRandom(void* buffer, std::size_t size) {
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t got = 0;
    while (got < size) {
#if defined(__EMSCRIPTEN__)
        const std::size_t chunk = size - got < 256 ? size - got : 256;  // getentropy's limit
        if (::getentropy(out + got, chunk) != 0) return false;
        got += chunk;
#else
        // May deliver fewer bytes than asked for, hence the loop; EINTR means a signal interrupted
        // the call, so it is tried again.
        const ssize_t n = ::getrandom(out + got, size - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        got += std::size_t(n);
#endif
    }
    return true;
}

}  // namespace engine
