// Key name aliases.
#include "platform/KeyNames.hpp"

#include <cctype>

namespace eng {

std::string canonicalKeyName(std::string_view name) {
    struct Alias {
        std::string_view alias, name;
    };
    static constexpr Alias kAliases[] = {{" ", "space"},          {"Escape", "escape"},       {"Enter", "return"},
                                         {"Tab", "tab"},          {"Backspace", "backspace"}, {"ArrowLeft", "left"},
                                         {"ArrowRight", "right"}, {"ArrowUp", "up"},          {"ArrowDown", "down"}};
    // Aliases match exactly, case included, and go before the one-character rule, which would
    // return " " unchanged.
    for (const Alias& a : kAliases)
        if (a.alias == name) return std::string(a.name);
    // "A" becomes "a". The unsigned char cast matters because tolower is undefined for negative
    // values other than EOF.
    if (name.size() == 1) return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(name[0]))));
    return std::string(name);
}

} // namespace eng
