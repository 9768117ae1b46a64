/*
 * Accepts a token text by its shape alone: 32 hex digits reach the 128-bit minimum, 30 do not.
 */
#include "platform/account/AccessToken.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool AccessToken::IsWellFormed(std::string_view hex) {
    if (hex.size() % 2 != 0 || hex.size() * 4 < std::size_t(MinBits)) return false;
    return std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

}  // namespace engine
