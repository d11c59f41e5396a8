// Root of a screen overlay. The Overlay service keeps a root canvas's object at the screen
// centre in pixels, unrotated, with a uniform scale of scaleFactor, so the world positions of
// UI objects are screen pixels (origin bottom left) and their local positions canvas units.
#pragma once
#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace eng {

class Canvas final : public Component {
    ENG_COMPONENT(Canvas)
public:
    static constexpr std::string_view kLoadChecks = "`scaleFactor` above 0; `referenceResolution` not negative.";
    bool isBehaviour() const override { return false; }
    void fields(FieldVisitor& f) override;
    // Registers with the Overlay, places the canvas and lays out every rect below it,
    // inactive ones included, so anchored positions hold from the first frame.
    void created() override;
    void checkScene(SceneCheck& check) const override;

    // Pixels per canvas unit. Recomputed every frame when referenceResolution is set.
    float scaleFactor = 1.0f;
    // When both are positive, scaleFactor follows the screen against this resolution:
    // 2^lerp(log2(w / ref.x), log2(h / ref.y), matchWidthOrHeight).
    Vec2 referenceResolution{0.0f};
    float matchWidthOrHeight = 0.0f;
    // Canvases draw, and take clicks, in ascending order: a higher one lies on top.
    int sortOrder = 0;

    // The canvas's extent in canvas units: the screen size in pixels over scaleFactor.
    Vec2 size() const;
    // True when no ancestor carries a canvas; only root canvases are placed on the screen.
    bool isRootCanvas() const;
    // Updates scaleFactor from the reference resolution, then places the object; a no-op
    // for a nested canvas. The Overlay calls it when something it depends on has changed.
    void layOut();
    // True when the last layOut no longer holds, with the hierarchy unchanged since: a field
    // or the screen changed, or something moved the canvas off its place.
    bool layoutStale(Vec2 screen) const;

private:
    // What the last layOut worked from and gave.
    bool laidOutAsRoot_ = false;
    Vec2 laidOutScreen_{0.0f};
    Vec2 laidOutReference_{0.0f};
    float laidOutMatch_ = 0.0f;
    float laidOutScale_ = 0.0f;
};

// The outermost canvas on obj or above it, or null when obj is not on an overlay.
Canvas* rootCanvasOf(const GameObject& obj);

} // namespace eng
