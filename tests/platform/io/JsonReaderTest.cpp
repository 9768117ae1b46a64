/*
 * Checks that JsonReader either returns a whole document or a fault that says where the trouble
 * is. Refused texts and integer conversions run as parameter tables, where each row becomes a test
 * with its own name. Documents too large to write out are built by Nested, for depth, and Wide,
 * for member count. Faults name a place in one of two ways: a byte position counted from 1, or a
 * JSON Pointer path to the member or element.
 */
#include "platform/io/JsonReader.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace engine {
namespace {

// One text that must not parse. The label becomes part of the test's name, so it has to be unique
// and made of letters, digits or underscores.
struct Refused {
    const char* label;
    std::string text;
    std::string fault;  ///< the start of the fault text
};

// gtest finds this by argument lookup, so it must stay in the namespace of Refused. It keeps the
// text, up to 200000 brackets long, out of the test output.
void PrintTo(const Refused& r, std::ostream* os) { *os << r.label; }

class JsonReaderRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(JsonReaderRefuses, WithAFaultNamingWhere) {
    JsonReader::Result r = JsonReader::Parse(GetParam().text);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.value.is_discarded());
    // Compares just the beginning, so a row need not spell out the parser's own wording. A fault
    // shorter than expected still fails, as substr then gives the shorter text.
    EXPECT_EQ(r.fault.substr(0, GetParam().fault.size()), GetParam().fault) << r.fault;
}

// Nested(2) gives "[[]]": the depth equals the number of opening brackets.
std::string Nested(int depth) { return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']'); }

// "syntax" is 15 bytes long, so its end is met at byte 16. 0xff cannot occur in UTF-8, and 1e400
// is beyond a double, whose largest value is about 1.8e308. In "duplicateDeep" the 1 is the index
// of the second array element. Paths escape "~" as "~0" and "/" as "~1", so key "a/b" appears as
// "a~1b", while the quoted key in the message stays as written. "farTooDeep" has no closing
// brackets at all, yet the expected fault is a path: depth must be refused on the way down, before
// the missing end is noticed.
INSTANTIATE_TEST_SUITE_P(
    JsonReader, JsonReaderRefuses,
    ::testing::Values(Refused{"syntax", R"({"Uid":"p1","Na)", "at byte 16: "}, Refused{"empty", "", "at byte 1: "},
                      Refused{"invalidUtf8", "{\"Name\":\"\xff\"}", "at byte "},
                      Refused{"overflow", "[1e400]", "at byte "},
                      Refused{"duplicateAtTop", R"({"Badge":1,"Badge":2})", "/Badge: key 'Badge' appears twice"},
                      Refused{"duplicateDeep", R"({"objects":[{"a":1},{"name":"x","name":"y"}]})",
                              "/objects/1/name: key 'name' appears twice"},
                      Refused{"duplicateEscaped", R"({"a/b":{"~":1,"~":2}})", "/a~1b/~0: key '~' appears twice"},
                      Refused{"tooDeep", Nested(JsonReader::MaxDepth + 1),
                              "/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0"},
                      Refused{"farTooDeep", std::string(200000, '['), "/0/0/0"}),
    [](const auto& test) { return std::string(test.param.label); });

TEST(JsonReader, ReadsPlainJsonKeepingOrderAndTheDeepestAllowedNesting) {
    JsonReader::Result r = JsonReader::Parse(R"({"z":1,"a":[true,null,"文",2.5,-3,18446744073709551615],"m":{}})");
    ASSERT_TRUE(r.ok()) << r.fault;
    // Equal text proves two things at once: "z" still stands before "a", which a sorted map would
    // swap, and the largest unsigned 64-bit number was not rounded through a double.
    EXPECT_EQ(r.value.dump(), R"({"z":1,"a":[true,null,"文",2.5,-3,18446744073709551615],"m":{}})");
    EXPECT_EQ(r.value.begin().key(), "z");
    // Same key in two different objects is fine.
    EXPECT_TRUE(JsonReader::Parse(R"([{"a":1},{"a":2}])").ok());
    // The limit is inclusive: MaxDepth levels pass, one more is refused.
    JsonReader::Result deep = JsonReader::Parse(Nested(JsonReader::MaxDepth));
    EXPECT_TRUE(deep.ok()) << deep.fault;
    JsonReader::Result tooDeep = JsonReader::Parse(Nested(JsonReader::MaxDepth + 1));
    EXPECT_NE(tooDeep.fault.find("nested deeper than 256"), std::string::npos) << tooDeep.fault;
}

/// An object of `n` members "k0".."k<n-1>" (values their index), then the extra `tail` members.
std::string Wide(int n, const std::string& tail = "") {
    // The tail must bring its own leading comma: Wide(2, ",\"x\":9") gives {"k0":0,"k1":1,"x":9}.
    std::string text = "{";
    for (int i = 0; i < n; ++i)
        text += (i ? "," : "") + std::string("\"k") + std::to_string(i) + "\":" + std::to_string(i);
    return text + tail + "}";
}

// Repeats are found however many members come before them: objects small enough to be scanned,
// at the size where the check moves to its table, and far beyond it.
TEST(JsonReader, RefusesARepeatedKeyInObjectsOfEverySize) {
    for (int n : {1, 2, 15, 16, 17, 33, 1000, 20000, 70000}) {
        // The first, a middle and the last member, for n = 15 these are k0, k7 and k14, so a
        // search that misses either end of the object is noticed.
        for (int repeated : {0, n / 2, n - 1}) {
            SCOPED_TRACE(::testing::Message() << n << " members, repeating k" << repeated);
            const std::string key = "k" + std::to_string(repeated);
            JsonReader::Result r = JsonReader::Parse(R"({"outer":)" + Wide(n, ",\"" + key + "\":-1") + "}");
            EXPECT_FALSE(r.ok());
            EXPECT_EQ(r.fault, "/outer/" + key + ": key '" + key + "' appears twice");
        }
        // "k" is the beginning of all the other keys but equal to none, so comparing prefixes
        // would wrongly refuse it.
        JsonReader::Result unique = JsonReader::Parse(Wide(n, ",\"k\":-1"));
        EXPECT_TRUE(unique.ok()) << n << ": " << unique.fault;
    }
}

// A very large object is checked when it closes; the fault still names the first repeat in the file.
TEST(JsonReader, NamesTheFirstRepeatOfAVeryLargeObject) {
    // Two keys repeat. k5 has the earlier original, but the second k68000 comes first in the text,
    // and that is the one to be named.
    JsonReader::Result r = JsonReader::Parse(R"({"a":)" + Wide(70000, R"(,"k68000":1,"x":2,"k5":3)") + "}");
    EXPECT_EQ(r.fault, "/a/k68000: key 'k68000' appears twice");
}

TEST(JsonReader, AWideObjectKeepsItsMembersInOrder) {
    JsonReader::Result r = JsonReader::Parse(Wide(50000));
    ASSERT_TRUE(r.ok()) << r.fault;
    ASSERT_EQ(r.value.size(), 50000u);
    int i = 0;
    // Numeric order is the order of the text. Sorting by key would put k10 before k2 and fail at
    // the third member.
    for (auto& [key, value] : r.value.items()) {
        ASSERT_EQ(key, "k" + std::to_string(i));
        ASSERT_EQ(value, i);
        ++i;
    }
    EXPECT_EQ(r.value.dump(), Wide(50000));
    EXPECT_EQ(r.value["k49999"], 49999);  // found by key as well
}

// One JSON value and what Int32 makes of it: either a value and an empty fault, or no value and
// the complete fault text.
struct Whole {
    const char* text;
    std::optional<std::int32_t> value;
    const char* fault;
};

void PrintTo(const Whole& w, std::ostream* os) { *os << w.text; }

class JsonReaderInt32 : public ::testing::TestWithParam<Whole> {};

TEST_P(JsonReaderInt32, TakesWholeNumbersInRangeOnly) {
    std::string fault;
    const Json j = Json::parse(GetParam().text);
    EXPECT_EQ(JsonReader::Int32(j, fault), GetParam().value);
    // Compared in full, unlike the parse faults above. For accepted numbers it also shows that the
    // fault was left empty.
    EXPECT_EQ(fault, GetParam().fault);
}

// What counts is the value, not the spelling: 5.0 and 2.147483647e9 are whole and accepted, while
// 5.5 is not. The limits themselves pass and the next number beyond each is refused. Strings,
// booleans and null are not converted, even when the string reads "5".
INSTANTIATE_TEST_SUITE_P(
    JsonReader, JsonReaderInt32,
    ::testing::Values(Whole{"5", 5, ""}, Whole{"5.0", 5, ""}, Whole{"-0.0", 0, ""}, Whole{"-2147483648", INT32_MIN, ""},
                      Whole{"2147483647", INT32_MAX, ""}, Whole{"2.147483647e9", INT32_MAX, ""},
                      Whole{"5.5", std::nullopt, "expected an integer, got 5.5"},
                      Whole{"2147483648", std::nullopt, "got 2147483648, outside -2147483648..2147483647"},
                      Whole{"-2147483649", std::nullopt, "got -2147483649, outside -2147483648..2147483647"},
                      Whole{"1e18", std::nullopt, "got 1e+18, outside -2147483648..2147483647"},
                      Whole{"18446744073709551615", std::nullopt,
                            "got 18446744073709551615, outside -2147483648..2147483647"},
                      Whole{"1e300", std::nullopt, "got 1e+300, outside -2147483648..2147483647"},
                      Whole{"\"5\"", std::nullopt, "expected an integer, got \"5\""},
                      Whole{"true", std::nullopt, "expected an integer, got true"},
                      Whole{"null", std::nullopt, "expected an integer, got null"}),
    [](const auto& test) {
        // A number's signs and points spelt out, so "5", "5.0" and "\"5\"" keep names of their own.
        std::string name;
        // gtest allows just letters, digits and underscores in these names. "-2147483648" becomes
        // "minus2147483648", and "5.5" becomes "5point5".
        for (const char c : std::string(test.param.text)) {
            if (c == '-') name += "minus";
            else if (c == '+') name += "plus";
            else if (c == '.') name += "point";
            else if (c == '"') name += "quote";
            else name += c;
        }
        return name;
    });

TEST(JsonReader, WholeNumberNeverConvertsOutOfRangeDoubles) {
    // Casting 1e19 to int64 is undefined behaviour; the range check must come first.
    std::string fault;
    // INT64_MAX is about 9.22e18, so 1e19 lies above the range and -9.3e18 below it.
    EXPECT_EQ(JsonReader::WholeNumber(Json(1e19), INT64_MIN, INT64_MAX, fault), std::nullopt);
    EXPECT_EQ(JsonReader::WholeNumber(Json(-9.3e18), INT64_MIN, INT64_MAX, fault), std::nullopt);
    // 2 to the power 53, which a double holds exactly, so it must come back unchanged.
    EXPECT_EQ(JsonReader::WholeNumber(Json(9007199254740992.0), INT64_MIN, INT64_MAX, fault), 9007199254740992);
    EXPECT_EQ(JsonReader::WholeNumber(Json(std::uint64_t(3)), 0, 2, fault), std::nullopt);
    // An unsigned value against negative bounds. Converted to unsigned, -1 would become
    // 18446744073709551615, and 3 would seem to lie below the upper bound.
    EXPECT_EQ(JsonReader::WholeNumber(Json(std::uint64_t(3)), -5, -1, fault), std::nullopt);
}

}  // namespace
}  // namespace engine
