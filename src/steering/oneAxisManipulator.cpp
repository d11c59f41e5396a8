// One-axis drag steering: absolute or incremental moves, local or world axis, marker limits.
#include "steering/oneAxisManipulator.hpp"

#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/GameObject.hpp"
#include "platform/SceneCheck.hpp"
#include "platform/Transform.hpp"
#include "platform/World.hpp"
#include "steering/DragRules.hpp"

// Steers one coordinate of the object, in local or world space as effectLocal says, from a drag.
// start takes the limits from marker objects where given, sorts them and derives the pixel scale,
// in that order. fixedStep anchors a new drag and then calls move, which either places the object
// by its distance from the anchor (soloMove) or adds increments and re-anchors after each
// (extraMove). Both share the anchor pair, the gate and the limits, and discardExtra may renew the
// anchor afterwards.
void oneAxisManipulator::fields(eng::FieldVisitor& f) {
    f("effectLocal", effectLocal);
    f("working", working);
    f("inputHorizontalElseVertical", inputHorizontalElseVertical);
    f("worldAxis", worldAxis);
    f("reverseControls", reverseControls);
    f("onlyMoverElseExtraFactor", onlyMoverElseExtraFactor);
    f("allowWastedTouch", allowWastedTouch);
    f("basePixelPercent", basePixelPercent);
    f("worldEquivalent", worldEquivalent);
    f("useWorldLimit", useWorldLimit);
    f("makeScreenMaxEqualsToLimits", makeScreenMaxEqualsToLimits);
    f("extraFActor", extraFActor);
    f("limitMinMax", limitMinMax);
    f("maxLimitExample", maxLimitExample);
    f("minLimitExample", minLimitExample);
    f("reverseFactor", reverseFactor);
    f("_firstWorld", _firstWorld);
    f("_firstScreen", _firstScreen);
    f("_onTheMove", _onTheMove);
    f("_basePixelCount", _basePixelCount);
}

std::span<const eng::Operation> oneAxisManipulator::operations() const {
    static constexpr eng::Operation ops[] = {
        eng::op<&oneAxisManipulator::setOff>("setOff"),
        eng::op<&oneAxisManipulator::setOn>("setOn"),
    };
    return ops;
}

void oneAxisManipulator::checkScene(eng::SceneCheck& check) const {
    // Written as a negation so that NaN fails as well.
    if (!(basePixelPercent > 0.0f)) check.fail("basePixelPercent must be greater than 0");
    if (limitMinMax.size() != 2) check.fail("limitMinMax must hold exactly two values");
}

// Ends the drag too. A finger still down at setOn then counts as a new drag and is anchored where
// it is; with the old anchor the object would jump by the distance moved while off.
void oneAxisManipulator::setOff() {
    _onTheMove = false;
    working = false;
}

void oneAxisManipulator::setOn() { working = true; }

// ---- start-up ----

void oneAxisManipulator::start() {
    if (reverseControls) reverseFactor = -1.0f;
    // Markers replace the configured limits and are read in the space effectLocal selects, so in
    // local mode a marker needs the same parent frame as this object to be comparable.
    if (eng::GameObject* marker = maxLimitExample.get()) limitMinMax[1] = getAxis(worldAxis, marker->transform());
    if (eng::GameObject* marker = minLimitExample.get()) limitMinMax[0] = getAxis(worldAxis, marker->transform());
    // Sorting follows the markers, since they may stand the other way round: a maximum marker at 2
    // and a minimum marker at 6 become 2 and 6.
    limitMinMax = checkOrder(limitMinMax);
    calculateRates();
}

std::vector<float>& oneAxisManipulator::checkOrder(std::vector<float>& input) {
    // A plain exchange: swapping by sum and difference loses the smaller value when the two
    // differ greatly in magnitude.
    if (input.size() == 2 && input[0] > input[1]) std::swap(input[0], input[1]);
    return input;
}

void oneAxisManipulator::calculateRates() {
    const float W = world().input().screenSize().x;
    _basePixelCount = basePixelPercent * (W / 100.0f);
    // Example: a width of 800 at 2 percent gives 16 pixels per base step and 45 steps in nine
    // tenths of the width. Limits 0 and 10 give 0.222, cut to 0.22, and an extraFActor of 2 makes
    // it 0.44.
    if (makeScreenMaxEqualsToLimits && _basePixelCount > 0.0f)
        worldEquivalent = extraFActor * steering::stepSpanningLimits(W, _basePixelCount, limitMinMax);
}

// ---- fixed step ----

void oneAxisManipulator::fixedStep() {
    if (!working) return;
    reverseFactor = reverseControls ? -1.0f : 1.0f;
    // Order matters: the anchor must exist before move measures from it, and discardExtra judges
    // the position that move has just left.
    if (firstTouch()) resetValues();
    if (fingerMove()) move();
    if (_onTheMove && !allowWastedTouch) discardExtra();
}

bool oneAxisManipulator::firstTouch() {
    if (_onTheMove) return false;
    const bool begins = steering::dragBegins(world().input());
    if (begins) _onTheMove = true;
    return begins;
}

// Clears _onTheMove when the drag ends, which lets firstTouch anchor the next one.
bool oneAxisManipulator::fingerMove() {
    if (!_onTheMove) return false;
    if (steering::dragContinues(world().input())) return true;
    _onTheMove = false;
    return false;
}

// Stores both halves together; renewing one alone would shift the object by the difference at the
// next move.
void oneAxisManipulator::resetValues() {
    _firstScreen = getCurrentScreen();
    _firstWorld = getCurrentWorld(worldAxis, transform());
}

void oneAxisManipulator::move() {
    if (onlyMoverElseExtraFactor)
        soloMove();
    else
        extraMove();
}

// Inside the limits either direction passes; beyond one, just the way back does. With limits 0 and
// 9 and the object at 9.5, a finger asking for more is refused and one asking for less is let
// through.
bool oneAxisManipulator::gate() const {
    const bool maxBreach = maxLimitBreach();
    const bool minBreach = minLimitBreach();
    return (!maxBreach && !minBreach) || (maxBreach && asksForDecrease()) || (minBreach && asksForIncrease());
}

void oneAxisManipulator::soloMove() {
    // No pixel scale (a zero-width screen at start) would turn the position into NaN for good.
    if (!gate() || !(_basePixelCount > 0.0f)) return;
    // Computed from the anchor, not from the last position, so rounding does not build up while
    // the anchor stands. Example: anchor 3, 48 pixels at 16 per step and 0.22 per step give 3 +
    // 0.66 = 3.66.
    float value =
        _firstWorld + ((getCurrentScreen() - _firstScreen) / _basePixelCount) * worldEquivalent * reverseFactor;
    if (useWorldLimit) {
        if (value < limitMinMax[0]) value = limitMinMax[0];
        if (value > limitMinMax[1]) value = limitMinMax[1];
    }
    // Read and written in the same space; mixing local and world here would move the other two
    // axes as well.
    const eng::Vec3 p = assignAxis(worldAxis, value, transform());
    if (effectLocal)
        transform().setLocalPosition(p);
    else
        transform().setPosition(p);
}

void oneAxisManipulator::extraMove() {
    if (!gate() || !(_basePixelCount > 0.0f)) return;
    const float steps = (getCurrentScreen() - _firstScreen) / _basePixelCount;
    // Less than one base step moves nothing and leaves the anchor alone. At 16 pixels per step, 10
    // pixels is 0.625 and waits, while 20 pixels is 1.25 and counts in full, fraction included.
    if (std::fabs(steps) < 1.0f) return;
    const float delta = steps * worldEquivalent * reverseFactor;
    const float current = getCurrentWorld(worldAxis, transform());
    // A step that would cross a limit is dropped whole, and the drag beyond it discarded.
    if (current + delta > limitMinMax[1] || current + delta < limitMinMax[0]) {
        resetValues();
        return;
    }
    transform().setPosition(transform().position() + extraToAxis(worldAxis, delta));
    // The increment is spent, so measuring restarts here; with the old anchor the same delta would
    // be added again in the next step.
    resetValues();
}

// Once the object is past a limit, moving the finger further out drags the anchor along, so
// reversing responds from the turning point.
void oneAxisManipulator::discardExtra() {
    if (maxLimitBreach() && asksForIncrease()) {
        resetValues();
        return;
    }
    if (minLimitBreach() && asksForDecrease()) resetValues();
}

// ---- tests of limits and direction ----

bool oneAxisManipulator::maxLimitBreach() const {
    // The comparison is strict, so a coordinate clamped exactly to the limit is not past it.
    return steering::pastMax(useWorldLimit, getCurrentWorld(worldAxis, transform()), limitMinMax);
}

bool oneAxisManipulator::minLimitBreach() const {
    return steering::pastMin(useWorldLimit, getCurrentWorld(worldAxis, transform()), limitMinMax);
}

// Goes by reverseControls while the moves use reverseFactor; fixedStep sets the factor from the
// flag first so that the gate and the motion agree on direction.
bool oneAxisManipulator::asksForIncrease() const {
    return steering::asksForIncrease(reverseControls, getCurrentScreen(), _firstScreen);
}

bool oneAxisManipulator::asksForDecrease() const {
    return steering::asksForDecrease(reverseControls, getCurrentScreen(), _firstScreen);
}

// ---- axis access ----

float oneAxisManipulator::getCurrentScreen() const {
    return steering::pointerAlong(world().input(), inputHorizontalElseVertical);
}

// An unknown letter must return early, as -1 is no valid index.
float oneAxisManipulator::getCurrentWorld(char16_t A, const eng::Transform& subject) const {
    const int i = steering::axisIndex(A);
    if (i < 0) return 0.0f;
    return effectLocal ? subject.localPosition()[i] : subject.position()[i];
}

float oneAxisManipulator::getAxis(char16_t A, const eng::Transform& subject) const {
    return getCurrentWorld(A, subject);
}

eng::Vec3 oneAxisManipulator::assignAxis(char16_t A, float replacement, const eng::Transform& subject) const {
    eng::Vec3 p = effectLocal ? subject.localPosition() : subject.position();
    if (const int i = steering::axisIndex(A); i >= 0) p[i] = replacement;
    return p;
}

// The other components stay zero, so adding the result to a position leaves those axes unchanged;
// an unknown letter adds nothing.
eng::Vec3 oneAxisManipulator::extraToAxis(char16_t A, float extra) {
    eng::Vec3 v{0.0f};
    if (const int i = steering::axisIndex(A); i >= 0) v[i] = extra;
    return v;
}
