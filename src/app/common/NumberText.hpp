// Numbers that come from outside (a command line, the page's address): the whole text is the
// number, in plain decimal, within [lo, hi]. Spaces, a '+', hex, "inf", "nan", trailing
// characters and anything that would overflow are no number at all, so a value never wraps or
// rounds into a legal one (4294967299 is not 3).
#pragma once
#include <charconv>
#include <concepts>
#include <limits>
#include <optional>
#include <string_view>

namespace app {

// Digits with an optional minus sign (none for an unsigned type).
template <std::integral Int>
std::optional<Int> parseWhole(std::string_view text, Int lo = std::numeric_limits<Int>::min(),
                              Int hi = std::numeric_limits<Int>::max()) {
    Int value{};
    const char* end = text.data() + text.size();
    auto [stop, err] = std::from_chars(text.data(), end, value);
    if (text.empty() || err != std::errc() || stop != end || value < lo || value > hi) return std::nullopt;
    return value;
}

// Decimal notation with an optional minus sign, point and exponent ("0.02", "-1", "1e-3"); the
// value must be finite and representable as a float.
std::optional<float> parseDecimal(std::string_view text, float lo = std::numeric_limits<float>::lowest(),
                                  float hi = std::numeric_limits<float>::max());

} // namespace app
