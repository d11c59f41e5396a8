// A coloured shape on the overlay, drawn over its RectTransform's rect and tinted by color.
// The sprite names the shape the renderer draws:
//   "rect", "bar", "background": plain rectangle · "circle", "dot" · "ring" · "heart" ·
//   "hand" (a pointing hand) · "star" · "panel", "button", "" and any other name: rounded rectangle
#pragma once
#include <string>
#include <string_view>

#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace eng {

// The shapes a sprite name stands for (the list above).
enum class SpriteShape { Rect, RoundedRect, Circle, Ring, Heart, Hand, Star };
SpriteShape spriteShapeFromName(std::string_view sprite);

class Image final : public Component {
    ENG_COMPONENT(Image)
public:
    bool isBehaviour() const override { return false; }
    void fields(FieldVisitor& f) override;
    // Registers with the Overlay as a target that can take (and block) presses.
    void created() override;

    float alpha() const { return color.w; }
    void setAlpha(float a) { color.w = a; }
    SpriteShape shape() const { return spriteShapeFromName(sprite); }

    Vec4 color{1.0f};          // rgba, each 0..1; tinted over the sprite
    std::string sprite;        // see the list above
    bool raycastTarget = true; // false: presses pass through to what lies below
};

} // namespace eng
