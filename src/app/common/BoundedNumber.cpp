/*
 * Converts the text with one from_chars call, then accepts the number only when every character
 * was used and it lies within the range.
 */
#include "app/common/BoundedNumber.hpp"

#include <charconv>

namespace app {

std::optional<long long> parseBounded(std::string_view text, long long lo, long long hi) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [stop, err] = std::from_chars(text.data(), end, value); // no spaces, '+', hex or exponent
    if (text.empty() || err != std::errc() || stop != end || value < lo || value > hi) return std::nullopt;
    return value;
}

} // namespace app
