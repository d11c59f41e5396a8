// Base of everything the renderer draws for a scene object. The component's enabled flag
// (and the object's activity) decides whether it is drawn; game code toggles only that.
#pragma once
#include "platform/Component.hpp"

namespace eng {

class Renderer : public Component {
public:
    // Lets fields and refs name the base class ("Renderer"); concrete classes declare their own.
    static constexpr std::string_view kClassName = "Renderer";

    bool isBehaviour() const override { return false; }
    // True while the renderer should draw it.
    bool visible() const { return isActiveAndEnabled(); }
};

} // namespace eng
