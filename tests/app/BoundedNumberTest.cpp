// Page parameters are bounded whole numbers: nothing wraps, rounds or half-parses into range.
#include "app/common/BoundedNumber.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(BoundedNumber, OnlyPlainWholeNumbersInRange) {
    struct Case {
        const char* text;
        std::optional<long long> want;
    };
    const Case cases[] = {
        {"1", 1},
        {"8", 8},
        {"0", std::nullopt},
        {"9", std::nullopt},
        {"-1", std::nullopt},
        {"99999", std::nullopt},
        {"4294967299", std::nullopt},           // would wrap to 3 as a 32-bit int
        {"99999999999999999999", std::nullopt}, // past any 64-bit int
        {"", std::nullopt},
        {"3abc", std::nullopt},
        {" 3", std::nullopt},
        {"3 ", std::nullopt},
        {"+3", std::nullopt},
        {"3.0", std::nullopt},
        {"3e0", std::nullopt},
        {"0x3", std::nullopt},
        {"-", std::nullopt},
        {"03", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(app::parseBounded(c.text, 1, 8), c.want) << '"' << c.text << '"';
}

TEST(BoundedNumber, TheWholeRangeOfALongLong) {
    EXPECT_EQ(app::parseBounded("-9223372036854775808", LLONG_MIN, LLONG_MAX), LLONG_MIN);
    EXPECT_EQ(app::parseBounded("9223372036854775807", LLONG_MIN, LLONG_MAX), LLONG_MAX);
    EXPECT_EQ(app::parseBounded("9223372036854775808", LLONG_MIN, LLONG_MAX), std::nullopt);
}

} // namespace
