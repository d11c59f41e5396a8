// Debug time freeze: one key freezes and unfreezes game time through the global time scale;
// while frozen, a second key lets time run for 0.02 s of game time and freezes it again.
#pragma once
#include <string>

#include "platform/Component.hpp"

class ZaWarudo : public eng::Component {
    ENG_COMPONENT(ZaWarudo)
public:
    std::string triggerKey = "space";
    std::string jumpKey = "escape";
    bool theWorld = false;  // true: the next frame acts as if triggerKey had been released
    bool isStopped = false; // true while this component holds time frozen

    // Freezes time; the timed call "jump" ends a single step.
    void jump();

    void fields(eng::FieldVisitor& f) override;
    std::span<const eng::Operation> operations() const override;
    void frame() override;

private:
    bool timeRunning() const;
};
