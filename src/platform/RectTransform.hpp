// A UI rectangle: an anchor point in the parent rect, an offset from it and a size. The
// object's Transform stays the single truth for where it is; the anchored position is kept in
// step with it, so tweens of the world position and anchored-position writes agree.
#pragma once
#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace eng {

// An axis-aligned rectangle in screen pixels, origin bottom left.
struct Rect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
};

class RectTransform final : public Component {
    ENG_COMPONENT(RectTransform)
public:
    bool isBehaviour() const override { return false; }
    // "anchoredPosition" in a scene file places the object (its x and y override the
    // object's position); saving and cloning write the current value.
    void fields(FieldVisitor& f) override;
    void created() override;

    // Anchor point in the parent rect: (0, 0) its bottom left, (1, 1) its top right.
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 a);
    // Width and height in the parent's units (canvas units under a canvas).
    Vec2 size() const { return size_; }
    void setSize(Vec2 s);

    // Offset of this rect's centre from its anchor point, in the parent's units:
    // local position = (anchor - 0.5) * parentSize + anchoredPosition.
    Vec2 anchoredPosition() const;
    // Moves the object so that anchoredPosition() == p (local z unchanged).
    void setAnchoredPosition(Vec2 p);
    // The parent rect's extent: a parent canvas's size, else a parent rect's size, else zero.
    Vec2 parentSize() const;
    // The rect on the screen in pixels: centred on the world position, size times world scale.
    // Reflects the layout as of the last refresh (the Overlay's, at the start of the frame).
    Rect screenRect() const;

    // Lays the rect out from its stored anchored position the first time, and registers it
    // with the Overlay; later calls do nothing. Called at creation and by its canvas.
    void attach();
    // Follows a change of the anchor or of the parent's size since the last call, keeping the
    // anchored position. The Overlay calls it when the layout may have changed;
    // setAnchoredPosition calls it first.
    void refresh();

private:
    bool drivenByCanvas() const;
    Vec2 anchorOffset() const { return (appliedAnchor_ - Vec2(0.5f)) * appliedParentSize_; }
    // Asks the Overlay for a new layout (its own anchor, or its children's parent size, moved).
    void layoutChanged();

    Vec2 anchor_{0.5f, 0.5f};
    Vec2 size_{100.0f, 100.0f};
    Vec2 anchoredPosition_{0.0f}; // the scene value until attached, then a copy for saving
    Vec2 appliedAnchor_{0.5f, 0.5f};
    Vec2 appliedParentSize_{0.0f};
    bool attached_ = false;
};

} // namespace eng
