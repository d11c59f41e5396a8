// Whole numbers that come from outside (the page's address): plain decimal digits with an
// optional minus sign, within [lo, hi]. Anything else, an overflow included, is no number at
// all, so a value never wraps into a legal one (4294967299 is not 3).
#pragma once
#include <optional>
#include <string_view>

namespace app {

std::optional<long long> parseBounded(std::string_view text, long long lo, long long hi);

} // namespace app
