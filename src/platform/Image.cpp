// Image fields and its registration as a press target.
#include "platform/Image.hpp"

#include "platform/Overlay.hpp"
#include "platform/World.hpp"

namespace eng {

void Image::fields(FieldVisitor& f) {
    f("color", color);
    f("sprite", sprite);
    f("raycastTarget", raycastTarget);
}

void Image::created() {
    if (auto* overlay = world().service<Overlay>()) overlay->add(*this);
}

} // namespace eng
