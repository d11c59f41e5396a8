// Curve evaluation, the sampled measurement, the dolly step and the edit-mode aids.
#include "motion/BezierRoute.hpp"

#include <cmath>
#include <cstring>
#include <string_view>

#include "motion/DistanceBasedOperation.hpp"
#include "platform/DebugDraw.hpp"
#include "platform/GameObject.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/SceneCheck.hpp"

namespace {

// Evaluates a cubic Bezier curve through four control points, measures its length by sampling, and
// can move a Subject along it. All evaluation ends in curvePoint; callers choose between live
// control point positions and those stored by savePos, which must have run before saved positions
// are asked for. GetDistances keeps its sums with the points they came from, and editorDraw spaces
// its spheres by the resulting TotalDistance. Adjustments records the Subject's starting position,
// which the local dolly move in fixedStep uses as its base.
constexpr float kSampleStep = 0.01f;

// Scene fields hold floats; keep the double's precision unless the visitor wrote a new value.
void doubleField(eng::FieldVisitor& f, std::string_view name, double& value) {
    float narrow = static_cast<float>(value);
    const float before = narrow;
    f(name, narrow);
    if (narrow != before) value = narrow;
}

// One axis of a measurement step: positions quantized to thousandths (ties to even).
double quantizedStep(float p, float q) {
    // For example, 0.0625 scales to 62.5 and rounds to 62, so its distance from 0 counts as 0.062.
    // Movement within the same thousandth counts as nothing.
    return std::fabs(static_cast<double>(std::nearbyint(1000.0f * p)) -
                     static_cast<double>(std::nearbyint(1000.0f * q))) /
        1000.0;
}

} // namespace

void BezierRoute::fields(eng::FieldVisitor& f) {
    f("IndicatorSphereSize", IndicatorSphereSize);
    f("IndicatorSphereFrequency", IndicatorSphereFrequency);
    f("ControlPointsVisual", ControlPointsVisual);
    f("inGameVisual", inGameVisual);
    // The visited name carries an underscore that the member lacks; the string is what the visitor
    // sees.
    f("_VisualOn", VisualOn);
    doubleField(f, "TotalDistance", TotalDistance);
    doubleField(f, "XDistance", XDistance);
    doubleField(f, "YDistance", YDistance);
    doubleField(f, "ZDistance", ZDistance);
    f("controlPoints", controlPoints);
    f("useDolly", useDolly);
    f("reference", reference);
    f("Subject", Subject);
    f("getDelayed", getDelayed);
    f("reverse", reverse);
    f("localExecution", localExecution);
    f("referencePercent", referencePercent);
    f("switchPlaces", switchPlaces);
}

void BezierRoute::checkScene(eng::SceneCheck& check) const {
    if (controlPoints.size() < 4) check.fail("controlPoints needs four entries (start, two handles, end)");
    for (std::size_t i = 0; i < 4; ++i)
        if (!controlPoints[i]) check.fail("controlPoints[" + std::to_string(i) + "] is empty");
    if (useDolly && !reference) check.fail("useDolly needs a reference");
    if (useDolly && !Subject) check.fail("useDolly needs a Subject");
}

// The four weights sum to 1. At t = 0.5 they are 0.125, 0.375, 0.375 and 0.125; t = 0 gives p[0]
// and t = 1 gives p[3]. Values of t outside 0 to 1 are not clamped and continue the curve beyond
// its ends.
eng::Vec3 BezierRoute::curvePoint(float t, const std::array<eng::Vec3, 4>& p) {
    const float u = 1.0f - t;
    const float a = u * u * u;
    const float b = 3.0f * u * u * t;
    const float c = 3.0f * u * t * t;
    const float d = t * t * t;
    return a * p[0] + b * p[1] + c * p[2] + d * p[3];
}

// Callers that dereference the points directly, such as mirrorSwitchPlaces, depend on this test.
// Entries after the fourth are ignored.
bool BezierRoute::hasControlPoints() const {
    if (controlPoints.size() < 4) return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (!controlPoints[i]) return false;
    return true;
}

// A missing point reads as the zero vector, so the result has four entries even for an incomplete
// route.
std::array<eng::Vec3, 4> BezierRoute::controlPointPositions() const {
    std::array<eng::Vec3, 4> out{};
    for (std::size_t i = 0; i < 4 && i < controlPoints.size(); ++i)
        if (auto* t = controlPoints[i].get()) out[i] = t->position();
    return out;
}

std::array<eng::Vec3, 4> BezierRoute::localPositions() const {
    std::array<eng::Vec3, 4> out{};
    for (std::size_t i = 0; i < 4 && i < controlPoints.size(); ++i)
        if (auto* t = controlPoints[i].get()) out[i] = t->localPosition();
    return out;
}

eng::Vec3 BezierRoute::PositionByState(float completionPercent, bool useSavedPos) const {
    return curvePoint(completionPercent, useSavedPos ? savedPos : controlPointPositions());
}

eng::Vec3 BezierRoute::LocalPositionByState(float completionPercent, bool useSavedPos) const {
    const std::array<eng::Vec3, 4> p = useSavedPos ? savedPosLocal : localPositions();
    // Subtracting the first point turns the result into an offset from the start. With ends at x =
    // 2 and x = 10, state 1 gives 8 and state 0 gives 0, ready to be added to a base position.
    return curvePoint(completionPercent, p) - p[0];
}

// Replaces the two ends in a local copy only; the control point transforms stay where they are and
// the handles keep their live positions.
eng::Vec3 BezierRoute::PositionByState(float completionPercent, eng::Vec3 aPos, eng::Vec3 bPos) const {
    std::array<eng::Vec3, 4> p = controlPointPositions();
    p[0] = aPos;
    p[3] = bPos;
    return curvePoint(completionPercent, p);
}

float BezierRoute::GetDistances() {
    // Nothing moves while we sample, so the points are read once per measurement.
    const std::array<eng::Vec3, 4> points = controlPointPositions();
    // The same points to the bit measure the same: the last sums are the answer.
    if (measured_.taken && std::memcmp(&measured_.points, &points, sizeof(points)) == 0) {
        // The public sums are restored as well, so a value written to them since the last
        // measurement does not survive the call.
        TotalDistance = measured_.total;
        XDistance = measured_.x;
        YDistance = measured_.y;
        ZDistance = measured_.z;
        return static_cast<float>(TotalDistance);
    }
    TotalDistance = XDistance = YDistance = ZDistance = 0.0;
    eng::Vec3 q{0.0f};
    bool first = true;
    for (float t = 0.0f; t <= 1.0f; t += kSampleStep) {
        const eng::Vec3 p = curvePoint(t, points);
        // The first sample is compared with itself and so adds zero.
        if (first) {
            q = p;
            first = false;
        }
        const double dx = quantizedStep(p.x, q.x);
        const double dy = quantizedStep(p.y, q.y);
        const double dz = quantizedStep(p.z, q.z);
        XDistance += dx;
        YDistance += dy;
        ZDistance += dz;
        // Adds the straight chord between neighbouring samples: steps of 0.003 and 0.004 on two
        // axes add 0.005. The axis sums count movement in both directions, so they are not the
        // distance between the curve's ends.
        TotalDistance += std::sqrt(dx * dx + dy * dy + dz * dz);
        q = p;
    }
    measured_ = {true, points, TotalDistance, XDistance, YDistance, ZDistance};
    return static_cast<float>(TotalDistance);
}

// World and local positions are stored together because PositionByState and LocalPositionByState
// each read their own array. A missing point keeps its earlier saved value.
void BezierRoute::savePos() {
    for (std::size_t i = 0; i < 4 && i < controlPoints.size(); ++i)
        if (auto* t = controlPoints[i].get()) {
            savedPos[i] = t->position();
            savedPosLocal[i] = t->localPosition();
        }
}

void BezierRoute::Adjustments() {
    EditorMode = false;
    GetDistances();
    // Taken before the dolly moves the Subject; reading it later would add the curve's offset on
    // top of an earlier one.
    if (useDolly && Subject) lastPos = Subject->localPosition();
    if (!inGameVisual) ControlPointsVisual = false;
}

void BezierRoute::fixedStep() {
    if (useDolly && reference && Subject && hasControlPoints()) {
        const DistanceBasedOperation& source = *reference;
        float a = getDelayed ? source._delayedPercentage : source._currentPercentage;
        // The source counts in percent: 30 reversed becomes 70, which is state 0.7 on the curve.
        if (reverse) a = 100.0f - a;
        referencePercent = a;
        const float t = a / 100.0f;
        if (localExecution)
            Subject->setLocalPosition(lastPos + LocalPositionByState(t, false));
        else
            Subject->setPosition(PositionByState(t, false));
    }
    // Runs once, in the first fixed step, and applies the visibility that Adjustments may have
    // switched off.
    if (!GameStarted) {
        GameStarted = true;
        checkVisualActivity();
    }
}

void BezierRoute::setMeshesEnabled(bool on) {
    for (auto& point : controlPoints)
        if (auto* t = point.get())
            if (auto* mesh = t->gameObject().getComponent<eng::MeshRenderer>()) mesh->setEnabled(on);
}

// ControlPointsVisual is the wish and VisualOn the state already applied, so the meshes are
// touched only when the two differ.
void BezierRoute::checkVisualActivity() {
    if (ControlPointsVisual && !VisualOn) {
        VisualOn = true;
        setMeshesEnabled(true);
    } else if (!ControlPointsVisual && VisualOn) {
        VisualOn = false;
        setMeshesEnabled(false);
    }
}

void BezierRoute::mirrorSwitchPlaces() {
    if (!hasControlPoints()) return;
    // All four positions are copied before the first write, since moving point 0 would otherwise
    // lose the value point 3 needs. Points 0 and 3 swap, as do 1 and 2, which reverses the curve's
    // direction but keeps its shape.
    const std::array<eng::Vec3, 4> old = controlPointPositions();
    for (std::size_t i = 0; i < 4; ++i) controlPoints[i]->setPosition(old[3 - i]);
}

void BezierRoute::editorDraw() {
    indicatorSpheres_.clear();
    handleLineEnds_ = 0;
    if (ControlPointsVisual && hasControlPoints()) {
        const std::array<eng::Vec3, 4> points = controlPointPositions();
        const float reciprocal = static_cast<float>(1.0 / TotalDistance);
        // The constants cancel to 1, leaving 1 / (frequency * length): frequency 2 on a length of
        // 10 gives steps of 0.05. A zero length gives an infinite step, so one sphere is placed at
        // the start.
        const float step = (1.0f / IndicatorSphereFrequency * 0.05f) * (20.0f * reciprocal);
        for (float t = 0.0f; t <= 1.0f; t += step) {
            gizmosPosition = curvePoint(t, points);
            indicatorSpheres_.push_back(gizmosPosition);
            // A step that is not positive, or too small to move t, would never end the loop.
            if (!(step > 0.0f) || t + step == t) break;
        }
        handleLines_ = {points[0], points[1], points[2], points[3]};
        handleLineEnds_ = handleLines_.size();
    }
    if (EditorMode) GetDistances();
    checkVisualActivity();
    if (switchPlaces) {
        // Cleared first, so each request swaps the points once.
        switchPlaces = false;
        mirrorSwitchPlaces();
    }
}

void BezierRoute::sampleCurve(std::span<eng::Vec3> out) const {
    if (out.empty()) return;
    const std::array<eng::Vec3, 4> points = controlPointPositions();
    // Dividing by size - 1 puts the last sample on the curve's end; 33 samples use steps of 1/32.
    // A single sample divides by 1 to avoid 0/0 and lands on the start.
    const float last = out.size() > 1 ? static_cast<float>(out.size() - 1) : 1.0f;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = curvePoint(static_cast<float>(i) / last, points);
}

void BezierRoute::debugDraw(eng::DebugDraw& out) const {
    if (!hasControlPoints()) return;
    eng::Vec3 pts[33];
    sampleCurve(pts);
    for (int i = 0; i + 1 < 33; ++i) out.line(pts[i], pts[i + 1], {1.0f, 0.9f, 0.2f, 1.0f});
    auto cp = controlPointPositions();
    out.line(cp[0], cp[1], {0.6f, 0.6f, 1.0f, 1.0f});
    out.line(cp[2], cp[3], {0.6f, 0.6f, 1.0f, 1.0f});
    for (auto& p : cp) out.box(p, eng::Vec3(0.3f), {1.0f, 1.0f, 1.0f, 1.0f});
    // These come from the latest editorDraw call, so nothing is drawn here until that has placed
    // spheres.
    for (auto& p : indicatorSpheres()) out.box(p, eng::Vec3(IndicatorSphereSize), {1.0f, 0.5f, 0.2f, 1.0f});
}
