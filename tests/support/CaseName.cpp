/*
 * Builds the name in one pass, where a dropped character only sets a flag that capitalises the
 * next kept one.
 */
#include "support/CaseName.h"

#include <cctype>

namespace test_support {

std::string CaseName(std::string_view text) {
    std::string name;
    bool wordStart = false;
    for (const char c : text) {
        // std::isalnum is undefined for negative char values, hence the cast.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '_') {
            name += wordStart && !name.empty() ? char(std::toupper(u)) : c;
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return name.empty() ? "_" : name;
}

}  // namespace test_support
