// The browser build's stand-ins for missing standard pieces answer as the standard ones do.
#include "platform/core/StdCompat.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace engine::testing {
namespace {

template <class T>
void ExpectSameAsStandard(const std::string& text) {
    const char* b = text.data();
    const char* e = b + text.size();
    T mine = T(-7), standard = T(-7);  // left alone on failure
    auto [myEnd, myError] = detail::PortableFromChars(b, e, mine);
    auto [stdEnd, stdError] = std::from_chars(b, e, standard);
    EXPECT_EQ(myEnd - b, stdEnd - b) << "'" << text << "'";
    EXPECT_EQ(int(myError), int(stdError)) << "'" << text << "'";
    if (std::isnan(standard)) EXPECT_TRUE(std::isnan(mine)) << "'" << text << "'";
    else EXPECT_EQ(mine, standard) << "'" << text << "'";
}

TEST(StdCompat, FloatingFromCharsReadsAndRefusesWhatTheStandardOneDoes) {
    // Script and command-line numbers, and the texts around them that must not pass as numbers.
    const std::array<std::string, 30> cases = {
        "0",
        "270",
        "-60",
        "0.5",
        ".5",
        "5.",
        "-0.25",
        "1e3",
        "2.5E-2",
        "1e",
        "1e+",
        "12abc",
        "3.14.15",
        "",
        "-",
        ".",
        "+1",
        " 1",
        "0x10",
        "inf",
        "-Infinity",
        "nan",
        "NaN(1)",
        "infinit",
        "1e400",
        "-1e400",
        "1e-400",
        "123456789012345678901234567890",
        "0.1000000000000000055511151231257827",
        "7 ",
    };
    for (const std::string& text : cases) {
        ExpectSameAsStandard<double>(text);
        ExpectSameAsStandard<float>(text);
    }
}

TEST(StdCompat, FillRandomFillsLargeBuffers) {
    std::array<unsigned char, 1000> bytes{};  // more than one getentropy call takes
    ASSERT_TRUE(FillRandom(bytes.data(), bytes.size()));
    int zeros = 0;
    for (unsigned char b : bytes) zeros += b == 0;
    EXPECT_LT(zeros, 40);  // about 4 expected; a missed chunk would leave hundreds
}

}  // namespace
}  // namespace engine::testing
