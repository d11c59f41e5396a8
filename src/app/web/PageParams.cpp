#include "app/web/PageParams.hpp"

#include <emscripten.h>

#include "app/common/BoundedNumber.hpp"

namespace {

constexpr int kValueBytes = 32; // longer than any number we take

// clang-format off
// Writes the parameter's value and returns its length in bytes, or -1 when it is absent.
EM_JS(int, runner_page_param, (const char* name, char* out, int capacity), {
    var v = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    if (v === null) return -1;
    stringToUTF8(v, out, capacity);
    return lengthBytesUTF8(v);
});
// clang-format on

} // namespace

namespace app {

bool PageParams::has(const char* name) const {
    char value[kValueBytes];
    return runner_page_param(name, value, kValueBytes) >= 0;
}

long long PageParams::number(const char* name, long long lo, long long hi, long long fallback) {
    char value[kValueBytes];
    int length = runner_page_param(name, value, kValueBytes);
    if (length < 0) return fallback;
    if (length < kValueBytes)
        if (auto n = parseBounded(std::string_view(value, static_cast<std::size_t>(length)), lo, hi)) return *n;
    std::string shown = length < kValueBytes ? std::string(value, static_cast<std::size_t>(length)) : "…";
    notices_.push_back("Ignored " + std::string(name) + "=" + shown + " (a whole number from " + std::to_string(lo) +
                       " to " + std::to_string(hi) + ")");
    return fallback;
}

} // namespace app
