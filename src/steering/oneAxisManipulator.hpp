// One-axis touch manipulator: like LocalOffsetManipulator, a one-finger drag drives one
// coordinate of the object, here of its local or world position, either absolutely within a
// drag or in increments of at least one base step; limits may come from two marker objects.
#pragma once
#include <vector>

#include "platform/Component.hpp"
#include "platform/Math.hpp"

class oneAxisManipulator : public eng::Component {
    ENG_COMPONENT(oneAxisManipulator)
public:
    static constexpr std::string_view kLoadChecks =
        "`basePixelPercent` above 0; `limitMinMax` holds exactly two values.";
    bool effectLocal = false; // true: the local position; false: the world position
    bool working = true;

    // Drops a drag in progress and stops working; setOn lets the next touch anchor anew.
    void setOff();
    void setOn();

    void fields(eng::FieldVisitor& f) override;
    std::span<const eng::Operation> operations() const override;
    void checkScene(eng::SceneCheck& check) const override;
    void start() override;
    void fixedStep() override;

private:
    bool inputHorizontalElseVertical = true;
    char16_t worldAxis = u'x';
    bool reverseControls = false;
    bool onlyMoverElseExtraFactor = true; // true: absolute move; false: incremental move
    bool allowWastedTouch = false;
    float basePixelPercent = 1.0f; // percent of the screen width per base step
    float worldEquivalent = 0.1f;  // units per base step
    bool useWorldLimit = false;
    bool makeScreenMaxEqualsToLimits = false;
    float extraFActor = 1.0f;
    std::vector<float> limitMinMax{0.0f, 0.0f};
    eng::Ref<eng::GameObject> maxLimitExample;
    eng::Ref<eng::GameObject> minLimitExample;

    // Run state.
    float reverseFactor = 1.0f;
    float _firstWorld = 0.0f;
    float _firstScreen = 0.0f;
    bool _onTheMove = false;
    float _basePixelCount = 0.0f;

    void calculateRates();
    std::vector<float>& checkOrder(std::vector<float>& input);
    bool firstTouch();
    bool fingerMove();
    void resetValues();
    void move();
    void soloMove();
    void extraMove();
    bool gate() const;
    void discardExtra();
    bool maxLimitBreach() const;
    bool minLimitBreach() const;
    bool asksForIncrease() const;
    bool asksForDecrease() const;
    float getCurrentScreen() const;
    float getCurrentWorld(char16_t A, const eng::Transform& subject) const;
    float getAxis(char16_t A, const eng::Transform& subject) const;
    eng::Vec3 assignAxis(char16_t A, float replacement, const eng::Transform& subject) const;
    static eng::Vec3 extraToAxis(char16_t A, float extra);
};
