// Drag-to-offset steering with limits, anchor renewal and an optional return to centre.
#include "steering/LocalOffsetManipulator.hpp"

#include <cstdint>
#include <utility>

#include "platform/SceneCheck.hpp"
#include "platform/Transform.hpp"
#include "platform/Tween.hpp"
#include "platform/World.hpp"
#include "steering/DragRules.hpp"

namespace {
// Maps a one-finger drag onto one local coordinate. start orders the limits and derives the pixel
// scale that later steps divide by. In fixedStep a beginning drag stores an anchor pair, pointer
// and coordinate; soloMove sets the coordinate from the pointer's distance to that anchor, and
// discardExtra may renew the pair. currentAxisMust is shared: steering writes it in normal use,
// while during a return the tween writes it and soloMove reads it.
constexpr float kReturnDuration = 2.0f; // seconds of scaled time
} // namespace

void LocalOffsetManipulator::fields(eng::FieldVisitor& f) {
    f("working", working);
    f("returnToCenter", returnToCenter);
    f("inputHorizontalElseVertical", inputHorizontalElseVertical);
    f("worldAxis", worldAxis);
    f("reverseControls", reverseControls);
    f("allowWastedTouch", allowWastedTouch);
    f("basePixelPercent", basePixelPercent);
    f("worldEquivalent", worldEquivalent);
    f("useWorldLimit", useWorldLimit);
    f("makeScreenMaxEqualsToLimits", makeScreenMaxEqualsToLimits);
    f("limitMinMax", limitMinMax);
    f("reverseFactor", reverseFactor);
    f("_firstWorld", _firstWorld);
    f("_firstScreen", _firstScreen);
    f("_onTheMove", _onTheMove);
    f("_basePixelCount", _basePixelCount);
    f("currentAxisMust", currentAxisMust);
}

std::span<const eng::Operation> LocalOffsetManipulator::operations() const {
    static constexpr eng::Operation ops[] = {eng::op<&LocalOffsetManipulator::autoReturnCenter>("autoReturnCenter")};
    return ops;
}

void LocalOffsetManipulator::checkScene(eng::SceneCheck& check) const {
    if (!(basePixelPercent > 0.0f)) check.fail("basePixelPercent must be greater than 0");
    if (limitMinMax.size() != 2) check.fail("limitMinMax must hold exactly two values");
}

// ---- start-up ----

void LocalOffsetManipulator::start() {
    if (reverseControls) reverseFactor = -1.0f;
    // Must precede calculateRates, which subtracts the first limit from the second: 5 and -5 left
    // unsorted would give a negative worldEquivalent and turn the drag round.
    limitMinMax = checkOrder(limitMinMax);
    calculateRates();
}

std::vector<float>& LocalOffsetManipulator::checkOrder(std::vector<float>& input) {
    // A plain exchange: swapping by sum and difference loses the smaller value when the two
    // differ greatly in magnitude.
    if (input.size() == 2 && input[0] > input[1]) std::swap(input[0], input[1]);
    return input;
}

void LocalOffsetManipulator::calculateRates() {
    const float W = world().input().screenSize().x;
    _basePixelCount = basePixelPercent * (W / 100.0f);
    // Example: a width of 1000 at 1 percent gives 10 pixels per base step, so nine tenths of the
    // width is 90 steps. Limits -5 and 5 give 10 / 90 = 0.111, cut to 0.11. A zero width is
    // skipped because the count would be a zero divisor.
    if (makeScreenMaxEqualsToLimits && _basePixelCount > 0.0f)
        worldEquivalent = steering::stepSpanningLimits(W, _basePixelCount, limitMinMax);
}

// ---- fixed step ----

void LocalOffsetManipulator::fixedStep() {
    if (!working) return;
    reverseFactor = reverseControls ? -1.0f : 1.0f;
    // The anchor is taken before the move, so the step that starts a drag sees zero displacement.
    if (firstTouch()) resetValues();
    if (fingerMove()) soloMove();
    if (_onTheMove && !allowWastedTouch) discardExtra();
}

bool LocalOffsetManipulator::firstTouch() {
    if (_onTheMove) return false;
    const bool begins = steering::dragBegins(world().input());
    if (begins) _onTheMove = true;
    return begins;
}

bool LocalOffsetManipulator::fingerMove() {
    if (!_onTheMove) return false;
    if (steering::dragContinues(world().input())) return true;
    _onTheMove = false;
    return false;
}

void LocalOffsetManipulator::resetValues() {
    _firstScreen = getCurrentScreen();
    _firstWorld = getCurrentWorld(worldAxis, transform());
}

void LocalOffsetManipulator::move() { soloMove(); }

void LocalOffsetManipulator::soloMove() {
    // With useWorldLimit off both breaches are true, so the gate opens for a displacement either
    // way and stays shut while the pointer sits on the anchor.
    const bool maxBreach = maxLimitBreach();
    const bool minBreach = minLimitBreach();
    const bool gate =
        (!maxBreach && !minBreach) || (maxBreach && asksForDecrease()) || (minBreach && asksForIncrease());
    // No pixel scale (a zero-width screen at start) would turn the position into NaN for good.
    if (!gate || !(_basePixelCount > 0.0f)) return;
    // Example: 10 pixels per step, worldEquivalent 0.1, anchor at pixel 200 and coordinate 1.0. A
    // pointer at 250 is 5 steps, so the value is 1.5, or 0.5 when reversed.
    float value =
        _firstWorld + ((getCurrentScreen() - _firstScreen) / _basePixelCount) * worldEquivalent * reverseFactor;
    if (useWorldLimit) {
        if (value < limitMinMax[0]) value = limitMinMax[0];
        if (value > limitMinMax[1]) value = limitMinMax[1];
    }
    // During a return the tween's value replaces the drag's; otherwise the drag's value is kept as
    // the point a later tween starts from.
    if (returnToCenter)
        value = currentAxisMust;
    else
        currentAxisMust = value;
    transform().setLocalPosition(assignAxis(worldAxis, value, transform()));
}

// Re-anchors when the coordinate is past a limit and the finger pushes further out. With
// useWorldLimit off a displacement either way renews the anchor, so soloMove then adds up small
// moves.
void LocalOffsetManipulator::discardExtra() {
    if (maxLimitBreach() && asksForIncrease()) {
        resetValues();
        return;
    }
    if (minLimitBreach() && asksForDecrease()) resetValues();
}

// ---- tests of limits and direction ----

bool LocalOffsetManipulator::maxLimitBreach() const {
    return steering::pastMax(useWorldLimit, getCurrentWorld(worldAxis, transform()), limitMinMax);
}

bool LocalOffsetManipulator::minLimitBreach() const {
    return steering::pastMin(useWorldLimit, getCurrentWorld(worldAxis, transform()), limitMinMax);
}

bool LocalOffsetManipulator::asksForIncrease() const {
    return steering::asksForIncrease(reverseControls, getCurrentScreen(), _firstScreen);
}

bool LocalOffsetManipulator::asksForDecrease() const {
    return steering::asksForDecrease(reverseControls, getCurrentScreen(), _firstScreen);
}

float LocalOffsetManipulator::getCurrentScreen() const {
    return steering::pointerAlong(world().input(), inputHorizontalElseVertical);
}

// An unknown letter reads as 0 here and changes nothing in assignAxis.
float LocalOffsetManipulator::getCurrentWorld(char16_t A, const eng::Transform& subject) {
    const int i = steering::axisIndex(A);
    return i < 0 ? 0.0f : subject.localPosition()[i];
}

eng::Vec3 LocalOffsetManipulator::assignAxis(char16_t A, float replacement, const eng::Transform& subject) {
    eng::Vec3 p = subject.localPosition();
    if (const int i = steering::axisIndex(A); i >= 0) p[i] = replacement;
    return p;
}

// ---- return to centre ----

void LocalOffsetManipulator::autoReturnCenter() {
    // Set before the tween starts so that moves stop overwriting currentAxisMust.
    returnToCenter = true;
    eng::tweenFloat(
        *this, [this] { return currentAxisMust; }, [this](float v) { currentAxisMust = v; }, 0.0f, kReturnDuration)
        .onComplete([this] {
            // Steering stays off after the return until working is set again from outside.
            working = false;
            returnToCenter = false;
        });
}
