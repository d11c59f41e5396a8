// Text components: Text for the overlay (laid out in its RectTransform's rect, font size in
// canvas units) and TextMesh for labels in the 3D scene (font size = line height in world
// units, turned to face the camera when drawn). Game code only sets and reads the text.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace eng {

enum class TextAlignment : std::int32_t { Left, Center, Right };
std::span<const std::string_view> enumNames(TextAlignment);

// Shared base, so a reference may name either kind ("TextComponent" in messages).
class TextComponent : public Component {
public:
    static constexpr std::string_view kClassName = "TextComponent";
    bool isBehaviour() const override { return false; }
    void fields(FieldVisitor& f) override;

    void setText(std::string text) { text_ = std::move(text); }
    const std::string& text() const { return text_; }

    float fontSize;
    Vec4 color{1.0f}; // rgba, each 0..1
    TextAlignment alignment = TextAlignment::Center;

protected:
    explicit TextComponent(float defaultFontSize) : fontSize(defaultFontSize) {}

private:
    std::string text_;
};

class Text final : public TextComponent {
    ENG_COMPONENT(Text)
public:
    static constexpr float kDefaultFontSize = 36.0f; // canvas units
    Text() : TextComponent(kDefaultFontSize) {}
};

class TextMesh final : public TextComponent {
    ENG_COMPONENT(TextMesh)
public:
    static constexpr float kDefaultFontSize = 1.0f; // world units
    TextMesh() : TextComponent(kDefaultFontSize) {}
    // The world rotation that turns the label to face a camera with this world rotation:
    // the label's plane parallel to the view, readable from the camera.
    static Quat facing(const Quat& cameraRotation) { return cameraRotation; }
};

} // namespace eng
