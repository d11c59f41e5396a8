// Debug log sinks and the float text form shared by every log line.
#include "platform/Log.hpp"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace eng {

#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
std::string formatFloat(float value) {
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

std::string formatFloat(double value) {
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}
#else
// Libraries without floating-point to_chars: the fewest significant digits that read back.
template <class F>
static std::string shortest(F value, int maxDigits) {
    char buf[64];
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        if (static_cast<F>(std::strtod(buf, nullptr)) == value) break;
    }
    return buf;
}
std::string formatFloat(float value) { return shortest(value, 9); }
std::string formatFloat(double value) { return shortest(value, 17); }
#endif

void Log::write(std::string_view line) {
    if (capturing_) lines_.emplace_back(line);
    for (auto& sink : sinks_) sink(line);
}

} // namespace eng
