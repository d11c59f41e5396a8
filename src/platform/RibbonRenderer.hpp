// A flat ribbon along the Spline of its object (a road, a runway): a band of `width` world
// units in `color`, darker every fourth unit, with thin `edgeColor` borders. Without a Spline
// on the same object nothing is drawn.
#pragma once
#include "platform/Math.hpp"
#include "platform/Renderer.hpp"

namespace eng {

class RibbonRenderer final : public Renderer {
    ENG_COMPONENT(RibbonRenderer)
public:
    float width = 1.0f;
    Vec4 color{0.8f, 0.8f, 0.8f, 1.0f};
    Vec4 edgeColor{1.0f};

    void fields(FieldVisitor& f) override {
        f("width", width);
        f("color", color);
        f("edgeColor", edgeColor);
    }
};

} // namespace eng
