#pragma once
// Names for the cases of a parameterised test, so that gtest, ctest and a failure report show
// "aCounterAttackTankWithOneTankSprite" instead of "/7" and a dump of the case's bytes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace test_support {

/// `text` as a test name: its words joined in lowerCamelCase ("a full hex colour" gives
/// "aFullHexColour", "--seconds soon" gives "secondsSoon"); letters, digits and '_' are kept and
/// everything else is dropped; "_" when nothing is left.
[[nodiscard]] std::string CaseName(std::string_view text);

/// The name generator for INSTANTIATE_TEST_SUITE_P that names each case by what its PrintTo
/// prints, so the name and the failure message read the same.
struct PrintedName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        return CaseName(::testing::PrintToString(info.param));
    }
};

}  // namespace test_support
