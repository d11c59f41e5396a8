// Text fields and the alignment names used in scene files.
#include "platform/Text.hpp"

namespace eng {

std::span<const std::string_view> enumNames(TextAlignment) {
    static constexpr std::string_view names[] = {"left", "center", "right"};
    return names;
}

void TextComponent::fields(FieldVisitor& f) {
    f("text", text_);
    f("fontSize", fontSize);
    f("color", color);
    f("alignment", alignment);
}

} // namespace eng
