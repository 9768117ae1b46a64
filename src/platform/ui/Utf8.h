#pragma once
// UTF-8 helpers for text editing: lengths and positions in characters (code points), never bytes,
// so a Chinese character counts as one.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

[[nodiscard]] inline bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

/// Number of code points.
[[nodiscard]] inline int Length(std::string_view s) {
    int n = 0;
    for (unsigned char c : s) n += IsContinuation(c) ? 0 : 1;
    return n;
}

/// Byte offset of code point `index` (the end for index >= Length).
[[nodiscard]] inline size_t Offset(std::string_view s, int index) {
    size_t i = 0;
    int n = 0;
    while (i < s.size()) {
        if (!IsContinuation(static_cast<unsigned char>(s[i]))) {
            if (n == index) return i;
            ++n;
        }
        ++i;
    }
    return s.size();
}

/// The first `count` code points.
[[nodiscard]] inline std::string Prefix(std::string_view s, int count) {
    return std::string(s.substr(0, Offset(s, count)));
}

/// Drops bytes that cannot start or continue a character (a damaged string stays printable).
[[nodiscard]] inline std::string Sanitize(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool ok = len > 0 && i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) ok = IsContinuation(static_cast<unsigned char>(s[i + k]));
        if (ok) out.append(s.substr(i, len));
        i += ok ? len : 1;
    }
    return out;
}

}  // namespace engine::utf8
