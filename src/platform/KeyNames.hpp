// The one table of key names every front end and input script uses: "space", "escape",
// "return", "tab", "backspace", "left", "right", "up", "down", and letters and digits in lower
// case ("a", "7"). A browser's KeyboardEvent.key names are accepted as aliases (" ", "Escape",
// "Enter", "Tab", "Backspace", "ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "A"), so the
// page and scripts written either way agree. Any other name stays as it is.
#pragma once
#include <string>
#include <string_view>

namespace eng {

std::string canonicalKeyName(std::string_view name);

} // namespace eng
