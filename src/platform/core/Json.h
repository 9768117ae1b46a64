#pragma once
// The JSON document type of scenes, templates, data assets, saves and settings, with the few
// helpers every reader of content shares. Only the files that read or write JSON include it.
#include "platform/core/JsonFwd.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

namespace detail {
/// "an integer", "a text", "a list"...: the kind of a value, for messages.
std::string DescribeJsonType(const Json& j);
/// Content numbers stay finite and within ±1e6 (the physics limit), whatever field they fill.
inline constexpr double kContentNumberLimit = 1e6;
inline constexpr const char* kContentNumberRange = "a finite number within ±1e6";
[[nodiscard]] inline bool UsableContentNumber(double d) {
    return d >= -kContentNumberLimit && d <= kContentNumberLimit;  // false for NaN too
}
}  // namespace detail

}  // namespace engine
