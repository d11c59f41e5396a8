// Debug log sinks and the float text form shared by every log line.
#include "platform/Log.hpp"

#include <charconv>

namespace eng {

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

void Log::write(std::string_view line) {
    if (capturing_) lines_.emplace_back(line);
    for (auto& sink : sinks_) sink(line);
}

} // namespace eng
