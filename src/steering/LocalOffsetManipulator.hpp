// Touch steering: a one-finger drag sets one coordinate of the object's local position to
// the anchor value plus the pointer's scaled displacement from the anchor, optionally
// reversed and clamped. Sampled once per fixed step; no time step enters the mapping.
#pragma once
#include <vector>

#include "platform/Component.hpp"
#include "platform/Math.hpp"

class LocalOffsetManipulator : public eng::Component {
    ENG_COMPONENT(LocalOffsetManipulator)
public:
    static constexpr std::string_view kLoadChecks =
        "`basePixelPercent` above 0; `limitMinMax` holds exactly two values.";
    // Settings.
    bool working = true;
    bool returnToCenter = false;

private:
    bool inputHorizontalElseVertical = true;
    char16_t worldAxis = u'x';
    bool reverseControls = false;
    bool allowWastedTouch = false;
    float basePixelPercent = 1.0f; // percent of the screen width per base step
    float worldEquivalent = 0.1f;  // local units per base step
    bool useWorldLimit = false;
    bool makeScreenMaxEqualsToLimits = false;
    std::vector<float> limitMinMax{0.0f, 0.0f};

    // Run state.
    float reverseFactor = 1.0f;
    float _firstWorld = 0.0f;
    float _firstScreen = 0.0f;
    bool _onTheMove = false;
    float _basePixelCount = 0.0f;

public:
    float currentAxisMust = 0.0f;

    // Tweens currentAxisMust to 0 over 2 s; moves write it meanwhile, then steering stops.
    void autoReturnCenter();

    void fields(eng::FieldVisitor& f) override;
    std::span<const eng::Operation> operations() const override;
    void start() override;
    void fixedStep() override;
    void checkScene(eng::SceneCheck& check) const override;

private:
    void calculateRates();
    std::vector<float>& checkOrder(std::vector<float>& input);
    bool firstTouch();
    bool fingerMove();
    void resetValues();
    void move();
    void soloMove();
    void discardExtra();
    bool maxLimitBreach() const;
    bool minLimitBreach() const;
    bool asksForIncrease() const;
    bool asksForDecrease() const;
    float getCurrentScreen() const;
    static float getCurrentWorld(char16_t A, const eng::Transform& subject);
    static eng::Vec3 assignAxis(char16_t A, float replacement, const eng::Transform& subject);
};
