// Hides its object's drawing when play starts, so guide and marker objects visible while a
// scene is edited are invisible in play; the object itself stays active and keeps working.
#pragma once
#include "platform/Component.hpp"

class makeDisappear final : public eng::Component {
    ENG_COMPONENT(makeDisappear)
public:
    bool makeInvisible = true;

    void fields(eng::FieldVisitor& f) override { f("makeInvisible", makeInvisible); }
    void start() override { makeAdjustments(); }

    // Disables the first renderer on this object when makeInvisible is on; no renderer, no change.
    void makeAdjustments();
};
