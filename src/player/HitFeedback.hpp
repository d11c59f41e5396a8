// What a player sees of a saw or wall hit: the item she lost flies off her (a stand-in copy,
// since the real item hides itself at the next step), the screen flashes, the run camera's
// look point shakes for a moment, the return panel names the obstacle, and at death a camera
// that frames her from above takes over. Reads the outfit slots; changes no game state.
#pragma once
#include <array>

#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace eng {
class Image;
}

class HitFeedback final : public eng::Component {
    ENG_COMPONENT(HitFeedback)
public:
    eng::Ref<eng::Image> flash;            // full-screen tint, faded from flashAlpha to 0
    eng::Ref<eng::Transform> shake;        // jittered about its local origin (the run camera's look point)
    eng::Ref<eng::GameObject> lostItems;   // inactive stand-ins of the items, by the items' names
    eng::Ref<eng::GameObject> deathCamera; // shown when she dies
    float flashAlpha = 0.45f;
    float flashSeconds = 0.35f; // real seconds: slow motion must not stretch the flash
    float shakeSize = 0.12f;    // world units
    float shakeSeconds = 0.3f;
    float flySeconds = 0.9f;

    void fields(eng::FieldVisitor& f) override;
    void fixedStep() override;
    void frame() override;
    void triggerEnter(eng::Collider& other) override;

    // The line the return panel shows after a hit by this kind of obstacle.
    static const char* reasonFor(bool wall) { return wall ? "The wall ruined the look" : "The saw ruined the look"; }

private:
    struct Flight {
        eng::Ref<eng::GameObject> item;
        float age = 0.0f;
        eng::Vec3 from{0.0f}, velocity{0.0f}, spinAxis{0.0f, 0.0f, 1.0f};
    };
    void noticeLostItems();
    void launch(const std::string& itemName);
    void showReason(bool wall) const;

    std::array<eng::Ref<eng::GameObject>, 4> worn_; // the slots at the last fixed step
    std::array<Flight, 4> flights_;
    bool hitPending_ = false;
    float flashLeft_ = 0.0f, shakeLeft_ = 0.0f;
    int launched_ = 0;
};
