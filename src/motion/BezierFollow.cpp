// Runs of the route follower: starts, one move per fixed step, and the completion lines.
#include "motion/BezierFollow.hpp"

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/GameObject.hpp"
#include "platform/SceneCheck.hpp"
#include "platform/Time.hpp"

namespace {

// |n| as an index; values whose magnitude does not fit (INT_MIN) stay out of range.
std::size_t magnitude(int n) { return static_cast<std::size_t>(std::llabs(static_cast<long long>(n))); }

} // namespace

// RouteCompletionCounter and lastPos are not visited because they are run state. BezierMoveActive
// is visited, so a scene that sets it has the follower moving from the first fixed step, without a
// start call.
void BezierFollow::fields(eng::FieldVisitor& f) {
    f("test", test);
    f("Subject", Subject);
    f("work", work);
    f("BezierMoveActive", BezierMoveActive);
    f("EachRouteExecutionTime", EachRouteExecutionTime);
    f("ExecutionSpeed", ExecutionSpeed);
    f("UseSpeedForExecution", UseSpeedForExecution);
    f("localExecution", localExecution);
    f("TakeRouteSnap", TakeRouteSnap);
    f("ExecuteNoInRouteList", ExecuteNoInRouteList);
    f("Routes", Routes);
    f("useSpecialOrder", useSpecialOrder);
    f("specialOrderNoWillExecute", specialOrderNoWillExecute);
    f("routesInSpecialOrder", routesInSpecialOrder);
}

std::span<const eng::Operation> BezierFollow::operations() const {
    // The returned span points into this array, so it has to be static to outlive the call. The
    // casts pick the overloads without a parameter.
    static constexpr eng::Operation ops[] = {
        eng::op<static_cast<void (BezierFollow::*)()>(&BezierFollow::startMove)>("startMove"),
        eng::op<static_cast<void (BezierFollow::*)()>(&BezierFollow::startSpecialOrder)>("startSpecialOrder"),
        eng::op<&BezierFollow::bezierPathEnded>("bezierPathEnded"),
        eng::op<&BezierFollow::allBezierPathEnded>("allBezierPathEnded"),
    };
    return ops;
}

void BezierFollow::checkScene(eng::SceneCheck& check) const {
    for (std::size_t i = 0; i < Routes.size(); ++i)
        if (!Routes[i]) check.fail("Routes[" + std::to_string(i) + "] is empty");
    for (std::size_t l = 0; l < routesInSpecialOrder.size(); ++l)
        for (std::size_t i = 0; i < routesInSpecialOrder[l].bezierRoutes.size(); ++i)
            if (!routesInSpecialOrder[l].bezierRoutes[i])
                check.fail("routesInSpecialOrder[" + std::to_string(l) + "].bezierRoutes[" + std::to_string(i) +
                           "] is empty");
    // The list that a start by test would run, after the start-time adjustments.
    if (useSpecialOrder && !routesInSpecialOrder.empty()) {
        // Folds the index as startSpecialOrder does: -1 means list 1, and with two lists both 2
        // and -2 fall back to list 0.
        std::size_t n = magnitude(specialOrderNoWillExecute);
        if (n >= routesInSpecialOrder.size()) n = 0;
        if (routesInSpecialOrder[n].bezierRoutes.empty())
            check.fail("routesInSpecialOrder[" + std::to_string(n) + "] has no routes");
    } else if (Routes.empty()) {
        check.fail("Routes is empty");
    }
}

void BezierFollow::adjustments() {
    // Without a configured Subject the follower moves its own object.
    if (!Subject) Subject = transform().ref<eng::Transform>();
    if (Routes.empty()) work = false;
    // A negative index is reset here, not mirrored: -1 becomes 0, whereas startMove(-1) picks
    // route 1 if there is one.
    if (ExecuteNoInRouteList < 0 || static_cast<std::size_t>(ExecuteNoInRouteList) >= Routes.size())
        ExecuteNoInRouteList = 0;
    if (routesInSpecialOrder.empty()) useSpecialOrder = false;
    // A negative time would make the counter run backwards, so the end test in makeMove would not
    // be reached.
    EachRouteExecutionTime = std::fabs(EachRouteExecutionTime);
}

void BezierFollow::fixedStep() {
    if (test) {
        // Cleared before the start, so setting the flag once gives one run.
        test = false;
        if (useSpecialOrder)
            startSpecialOrder(specialOrderNoWillExecute);
        else
            startMove();
    }
    // Tested after the start command, so a run begun by test makes its first move in the same
    // step.
    if (BezierMoveActive) makeMove();
}

void BezierFollow::startMove() {
    takeSnapOfAll(TakeRouteSnap);
    startMove(ExecuteNoInRouteList);
}

void BezierFollow::startMove(int targetNo) {
    if (Routes.empty()) return; // nothing to run
    RouteCompletionCounter = 0.0f;
    BezierMoveActive = true;
    const std::size_t n = magnitude(targetNo);
    // Stored because makeMove reads the route from this field. With three routes, -2 selects route
    // 2 and 3 selects route 0.
    ExecuteNoInRouteList = n < Routes.size() ? static_cast<int>(n) : 0;
    // Base for local execution: the curve's local offset is zero at its start, so the subject sets
    // off from where it stands now.
    if (Subject) lastPos = Subject->localPosition();
}

void BezierFollow::startSpecialOrder() { startSpecialOrder(specialOrderNoWillExecute); }

void BezierFollow::startSpecialOrder(int listNo) {
    std::size_t n = magnitude(listNo);
    if (n >= routesInSpecialOrder.size()) n = 0;
    // The outer list is tested first; with no lists n is 0 and indexing would read past the end.
    if (routesInSpecialOrder.empty() || routesInSpecialOrder[n].bezierRoutes.empty()) return; // nothing to run
    RouteCompletionCounter = 0.0f;
    BezierMoveActive = true;
    ExecuteNoInRouteList = 0;
    // The folded index is written back, since currentList rejects a negative one instead of
    // mirroring it.
    specialOrderNoWillExecute = static_cast<int>(n);
}

void BezierFollow::takeSnapOfAll(bool do_OR_Not) {
    if (!do_OR_Not) return;
    for (auto& route : Routes)
        if (route) route->savePos();
    for (auto& list : routesInSpecialOrder)
        for (auto& route : list.bezierRoutes)
            if (route) route->savePos();
}

const std::vector<eng::Ref<BezierRoute>>* BezierFollow::currentList() const {
    if (!useSpecialOrder) return &Routes;
    if (specialOrderNoWillExecute < 0 ||
        static_cast<std::size_t>(specialOrderNoWillExecute) >= routesInSpecialOrder.size())
        return nullptr;
    return &routesInSpecialOrder[static_cast<std::size_t>(specialOrderNoWillExecute)].bezierRoutes;
}

void BezierFollow::makeMove() {
    const auto* list = currentList();
    if (!list || ExecuteNoInRouteList < 0 || static_cast<std::size_t>(ExecuteNoInRouteList) >= list->size()) return;
    BezierRoute* route = (*list)[static_cast<std::size_t>(ExecuteNoInRouteList)].get();
    eng::Transform* subject = Subject.get();
    if (!route || !subject || !route->hasControlPoints()) return; // a missing piece skips the step

    // Control points may move during a run, so the length is asked for in every step; GetDistances
    // reuses its last result while they stand still.
    const float length = route->GetDistances();
    // One of time and speed is derived from the other. A length of 27 at speed 2.7 gives a time of
    // 10, and a time of 10 gives speed 2.7.
    if (UseSpeedForExecution)
        EachRouteExecutionTime = length / ExecutionSpeed;
    else
        ExecutionSpeed = length / EachRouteExecutionTime;

    // The counter is the completed fraction of the route: a step of 0.02 with a time of 10 adds
    // 0.002, so a route takes about 500 steps.
    RouteCompletionCounter += time().deltaTime * (1.0f / EachRouteExecutionTime);
    // A zero time (or zero length at zero speed) finishes the route at its end point.
    if (!std::isfinite(RouteCompletionCounter)) RouteCompletionCounter = 1.0f;
    const float c = RouteCompletionCounter;
    if (localExecution)
        subject->setLocalPosition(lastPos + route->LocalPositionByState(c, TakeRouteSnap));
    else
        subject->setPosition(route->PositionByState(c, TakeRouteSnap));

    // The threshold lies just under 1 because summed float steps may stop slightly short of it.
    if (c > 0.999f) {
        // Only a special-order run goes on to a next route; a plain run ends after its single
        // route, however many Routes holds.
        if (useSpecialOrder && static_cast<std::size_t>(ExecuteNoInRouteList) + 1 < list->size()) {
            RouteCompletionCounter = 0.0f;
            ExecuteNoInRouteList += 1;
            bezierPathEnded();
        } else {
            allBezierPathEnded();
        }
    }
}

void BezierFollow::bezierPathEnded() { debugLog("bezier Path Completed"); }

// Also logs the last route's own completion line. Clearing BezierMoveActive is what stops
// fixedStep from moving the subject, so calling this operation during a run ends it.
void BezierFollow::allBezierPathEnded() {
    bezierPathEnded();
    debugLog("ALL bezier Path Completed");
    BezierMoveActive = false;
}
