#include "app/web/PageParams.hpp"

#include <emscripten.h>

namespace {

// clang-format off
// Writes the parameter's value (at most capacity bytes with its terminating zero) and returns
// its whole length in bytes, or -1 when it is absent.
EM_JS(int, runner_page_param, (const char* name, char* out, int capacity), {
    var v = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    if (v === null) return -1;
    if (capacity > 0) stringToUTF8(v, out, capacity);
    return lengthBytesUTF8(v);
});
// clang-format on

} // namespace

namespace app {

std::optional<std::string> pageParam(std::string_view name) {
    const std::string key(name);
    const int length = runner_page_param(key.c_str(), nullptr, 0);
    if (length < 0) return std::nullopt;
    std::string value(static_cast<std::size_t>(length), '\0');
    runner_page_param(key.c_str(), value.data(), length + 1); // the string's buffer has room for the zero
    return value;
}

} // namespace app
