#pragma once
// Strict reading of the JSON the game keeps and ships: stores (profile, rivals, preferences, login
// session) and content (scenes, templates, data assets). Beyond plain JSON it refuses what would
// make a file mean two things or cost without bound: a key given twice in one object, nesting
// deeper than MaxDepth. Every refusal is one fault text naming where it is, as a JSON pointer
// ("/Badge: expected an integer, got 5.5"), so a log line can say what was wrong.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::ordered_json;

class JsonReader {
public:
    /// Objects and arrays nested deeper than this are refused.
    static constexpr int MaxDepth = 256;

    // NOLINTNEXTLINE(bugprone-exception-escape): its implicit members only move a JSON value and a string.
    struct Result {
        Json value;         ///< discarded when the text was refused
        std::string fault;  ///< empty when the text was read
        [[nodiscard]] bool ok() const { return fault.empty(); }
    };

    /// Parses `text` (never throws). Faults: "at byte N: <syntax error>", "/a/b: key 'k' appears
    /// twice", "/a/0/...: nested deeper than 256".
    [[nodiscard]] static Result Parse(std::string_view text);

    /// A whole number in [lo, hi]: an integer, or a float with no fraction (5.0 reads as 5). Nothing,
    /// with `fault` ("expected an integer, got 5.5" / "got 1e+18, outside -2147483648..2147483647"),
    /// for anything else.
    [[nodiscard]] static std::optional<std::int64_t> WholeNumber(const Json& value, std::int64_t lo, std::int64_t hi,
                                                                 std::string& fault);
    /// A 32-bit signed whole number (see WholeNumber).
    [[nodiscard]] static std::optional<std::int32_t> Int32(const Json& value, std::string& fault);

    /// "/" + key with the JSON pointer escapes (~0, ~1).
    [[nodiscard]] static std::string PointerSegment(std::string_view key);
    /// The value as it would be written, shortened for a message.
    [[nodiscard]] static std::string Describe(const Json& value);
};

}  // namespace engine
