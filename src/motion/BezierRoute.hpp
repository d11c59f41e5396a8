// One cubic Bezier curve through four control-point objects (start, two handles, end):
// curve points by completion from the live points or a snapshot, a sampled length, a dolly
// mode that places a subject at a DistanceBasedOperation's percentage, and edit-mode aids.
#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/Transform.hpp"

class DistanceBasedOperation;

class BezierRoute final : public eng::Component {
    ENG_COMPONENT(BezierRoute)
public:
    static constexpr std::string_view kLoadChecks =
        "`controlPoints` holds four set entries (start, two handles, end); `useDolly` needs `reference` and `Subject`.";
    float IndicatorSphereSize = 0.25f;
    float IndicatorSphereFrequency = 1.0f;
    bool ControlPointsVisual = true;
    bool inGameVisual = false;
    bool VisualOn = false;  // "_VisualOn" in scene files: whether we last switched the meshes on
    bool EditorMode = true; // "_EditorMode", run state: re-measure on every editor drawing
    double TotalDistance = 0.0;
    double XDistance = 0.0;
    double YDistance = 0.0;
    double ZDistance = 0.0;
    std::vector<eng::Ref<eng::Transform>> controlPoints = std::vector<eng::Ref<eng::Transform>>(4);
    std::array<eng::Vec3, 4> savedPos{};      // run state
    std::array<eng::Vec3, 4> savedPosLocal{}; // run state
    eng::Vec3 gizmosPosition{0.0f};           // run state
    bool useDolly = false;
    eng::Ref<DistanceBasedOperation> reference;
    eng::Ref<eng::Transform> Subject;
    eng::Vec3 lastPos{0.0f}; // run state
    bool getDelayed = false;
    bool reverse = false;
    bool localExecution = false;
    float referencePercent = 0.0f;
    bool switchPlaces = false;
    bool GameStarted = false; // run state

    void fields(eng::FieldVisitor& f) override;
    // Four control points, and a reference and subject in dolly mode.
    void checkScene(eng::SceneCheck& check) const override;
    void start() override { Adjustments(); }
    void fixedStep() override;
    void editorDraw() override;
    // The live curve, its handles, control points and indicator spheres.
    void debugDraw(eng::DebugDraw& out) const override;

    // World curve point at completion t (not clamped), from savedPos or the live points.
    eng::Vec3 PositionByState(float completionPercent, bool useSavedPos) const;
    // Curve point from local positions minus the start point's; zero at t = 0.
    eng::Vec3 LocalPositionByState(float completionPercent, bool useSavedPos) const;
    // The curve with aPos and bPos as its end points and the live handles.
    eng::Vec3 PositionByState(float completionPercent, eng::Vec3 aPos, eng::Vec3 bPos) const;
    // Samples the live curve 101 times, updates the four distance fields, returns the length.
    float GetDistances();
    // Snapshot of the four points' world and local positions.
    void savePos();

    void Adjustments();
    void checkVisualActivity();
    void mirrorSwitchPlaces();

    // B(t) per axis in single precision.
    static eng::Vec3 curvePoint(float t, const std::array<eng::Vec3, 4>& p);

    // ---- read-only views (the debug drawing, tests) ----
    // The first four control points are all present (a destroyed point makes this false).
    bool hasControlPoints() const;
    // Live world positions of the four control points (zero for a missing one).
    std::array<eng::Vec3, 4> controlPointPositions() const;
    // Fills out with points evenly spaced in completion from 0 to 1 on the live curve.
    void sampleCurve(std::span<eng::Vec3> out) const;
    // Centres of the indicator spheres of the latest editor drawing.
    std::span<const eng::Vec3> indicatorSpheres() const { return indicatorSpheres_; }
    // The handle lines of the latest editor drawing as point pairs (P0-P1, P2-P3); empty when hidden.
    std::span<const eng::Vec3> handleLines() const { return std::span(handleLines_).first(handleLineEnds_); }

private:
    std::array<eng::Vec3, 4> localPositions() const;
    void setMeshesEnabled(bool on);

    // The latest measurement and the points it was taken at: a follower measures its route at
    // every step, and the points rarely move.
    struct Measurement {
        bool taken = false;
        std::array<eng::Vec3, 4> points{};
        double total = 0.0, x = 0.0, y = 0.0, z = 0.0;
    };
    Measurement measured_;
    std::vector<eng::Vec3> indicatorSpheres_;
    std::array<eng::Vec3, 4> handleLines_{};
    std::size_t handleLineEnds_ = 0;
};
