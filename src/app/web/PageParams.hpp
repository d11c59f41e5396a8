// The page's address parameters (?bot&speed=8&level=3), read for the options table
// (common/Options.hpp, applyPageQuery), which says what each one means.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace app {

// The value of the named parameter ("" for ?bot), or nullopt when the address has none.
std::optional<std::string> pageParam(std::string_view name);

} // namespace app
