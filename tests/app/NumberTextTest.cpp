// Numbers from outside are the whole text or nothing: nothing wraps, rounds or half-parses
// into range.
#include "app/common/NumberText.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

// The bounds 1 and 8 are both allowed, and 0 and 9 sit just outside them. A refused text must come
// back as no value at all, not as 0 or the nearest bound. A leading zero is still decimal, so "03"
// reads as 3.
TEST(NumberText, OnlyPlainWholeNumbersInRange) {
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
    for (const auto& c : cases) EXPECT_EQ(app::parseWhole<long long>(c.text, 1, 8), c.want) << '"' << c.text << '"';
}

// With no bounds given, the limits of the type itself are the range: each largest value passes and
// the next number up is refused instead of wrapping.
TEST(NumberText, TheWholeRangeOfItsType) {
    EXPECT_EQ(app::parseWhole<long long>("-9223372036854775808"), LLONG_MIN);
    EXPECT_EQ(app::parseWhole<long long>("9223372036854775807"), LLONG_MAX);
    EXPECT_EQ(app::parseWhole<long long>("9223372036854775808"), std::nullopt);
    EXPECT_EQ(app::parseWhole<std::uint64_t>("18446744073709551615"), UINT64_MAX); // a seed
    EXPECT_EQ(app::parseWhole<std::uint64_t>("18446744073709551616"), std::nullopt);
    EXPECT_EQ(app::parseWhole<std::uint64_t>("-3"), std::nullopt) << "no wrap of a minus into a huge seed";
}

// The second argument, 0, is the lowest value allowed. "-1" falls below it, but "-0" passes
// because negative zero compares equal to zero.
TEST(NumberText, DecimalsAreFiniteAndWhollyRead) {
    struct Case {
        const char* text;
        std::optional<float> want;
    };
    // Results are compared exactly, not within a tolerance, so "0.02" has to give the very float
    // the compiler makes of 0.02f.
    const Case cases[] = {
        {"0.02", 0.02f},
        {"1", 1.0f},
        {".5", 0.5f},
        {"2.", 2.0f},
        {"1e-3", 0.001f},
        {"1E+2", 100.0f},
        {"-0", -0.0f}, // not below 0
        {"-1", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"infinity", std::nullopt},
        {"1e39", std::nullopt}, // past a float
        {"0x1p-4", std::nullopt},
        {" 0.02", std::nullopt},
        {"+0.02", std::nullopt},
        {"0.02s", std::nullopt},
        {"1e", std::nullopt},
        {".", std::nullopt},
        {"", std::nullopt},
        {"1,5", std::nullopt},
    };
    // The quotes around the text make an empty case or a leading space visible in a failure.
    for (const auto& c : cases) EXPECT_EQ(app::parseDecimal(c.text, 0.0f), c.want) << '"' << c.text << '"';
}

} // namespace
