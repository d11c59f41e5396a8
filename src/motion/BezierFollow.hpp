// Moves a subject along bezier routes over time in fixed steps: one route picked from a plain
// list, or every route of one special-order list in turn. Each route's time is set directly or
// follows from a speed and the route's length, measured again in every step.
#pragma once
#include <vector>

#include "motion/BezierRoute.hpp"
#include "motion/RouteList.hpp"
#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/Transform.hpp"

class BezierFollow final : public eng::Component {
    ENG_COMPONENT(BezierFollow)
public:
    static constexpr std::string_view kLoadChecks = "no empty entry in `Routes` or in the routes of "
                                                    "`routesInSpecialOrder`; the route list it would run is not empty.";
    bool test = false; // start command: the next fixed step clears it and starts a run
    eng::Ref<eng::Transform> Subject;
    bool work = true;
    bool BezierMoveActive = false;
    float RouteCompletionCounter = 0.0f; // run state
    float EachRouteExecutionTime = 10.0f;
    float ExecutionSpeed = 2.7f;
    bool UseSpeedForExecution = false;
    bool localExecution = false;
    bool TakeRouteSnap = false;
    int ExecuteNoInRouteList = 0;
    std::vector<eng::Ref<BezierRoute>> Routes;
    bool useSpecialOrder = false;
    int specialOrderNoWillExecute = 0;
    eng::Vec3 lastPos{0.0f}; // run state
    std::vector<RouteList> routesInSpecialOrder;

    void fields(eng::FieldVisitor& f) override;
    std::span<const eng::Operation> operations() const override;
    // The list a run started by test would use must hold routes; no list entry may be empty.
    void checkScene(eng::SceneCheck& check) const override;
    void start() override { adjustments(); }
    void fixedStep() override;

    // Plain start: snapshot if TakeRouteSnap, then startMove(ExecuteNoInRouteList).
    void startMove();
    // Plain run on route |targetNo| of Routes (0 when out of range); refused when Routes is empty.
    void startMove(int targetNo);
    void startSpecialOrder();
    // Run through special-order list |listNo| (0 when out of range); refused when that list is empty.
    void startSpecialOrder(int listNo);
    void bezierPathEnded();
    void allBezierPathEnded();

    void adjustments();
    void makeMove();
    void takeSnapOfAll(bool do_OR_Not);

    // The list a run reads: Routes, or the selected special-order list (null when out of range).
    const std::vector<eng::Ref<BezierRoute>>* currentList() const;
};
