#include "app/common/NumberText.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace app {

namespace {

// The digits of the grammar are checked here, so strtof's extras (leading spaces, '+', hex,
// "infinity") never get through; strtof only converts.
bool isDecimalNotation(std::string_view t) {
    std::size_t at = 0;
    auto digits = [&] {
        const std::size_t from = at;
        while (at < t.size() && t[at] >= '0' && t[at] <= '9') ++at;
        return at - from;
    };
    if (at < t.size() && t[at] == '-') ++at;
    std::size_t mantissa = digits();
    if (at < t.size() && t[at] == '.') {
        ++at;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (at < t.size() && (t[at] == 'e' || t[at] == 'E')) {
        ++at;
        if (at < t.size() && (t[at] == '-' || t[at] == '+')) ++at;
        if (digits() == 0) return false;
    }
    return at == t.size();
}

} // namespace

std::optional<float> parseDecimal(std::string_view text, float lo, float hi) {
    if (!isDecimalNotation(text)) return std::nullopt;
    // strtof, not from_chars: the page's C++ library has no floating-point from_chars.
    const std::string copy(text); // strtof needs the terminating zero
    errno = 0;
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (errno == ERANGE || end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    if (value < lo || value > hi) return std::nullopt;
    return value;
}

} // namespace app
