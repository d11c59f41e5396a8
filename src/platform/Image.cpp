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
    // Without an Overlay service the image is simply not registered, and creation still succeeds.
    if (auto* overlay = world().service<Overlay>()) overlay->add(*this);
}

SpriteShape spriteShapeFromName(std::string_view sprite) {
    // Names are compared whole and with case, so "Heart" misses this test and ends up as the
    // rounded rectangle. A new shape needs its test above the final return.
    if (sprite == "heart") return SpriteShape::Heart;
    if (sprite == "hand") return SpriteShape::Hand;
    if (sprite == "circle" || sprite == "dot") return SpriteShape::Circle;
    if (sprite == "ring") return SpriteShape::Ring;
    if (sprite == "star") return SpriteShape::Star;
    if (sprite == "rect" || sprite == "bar" || sprite == "background") return SpriteShape::Rect;
    return SpriteShape::RoundedRect; // "panel", "button" and anything unnamed
}

} // namespace eng
