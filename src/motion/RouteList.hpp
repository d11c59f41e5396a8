// One special-order sequence of bezier routes for BezierFollow, run in list order.
#pragma once
#include <vector>

#include "motion/BezierRoute.hpp"
#include "platform/Fields.hpp"
#include "platform/GameObject.hpp"

struct RouteList {
    std::vector<eng::Ref<BezierRoute>> bezierRoutes;

    void fields(eng::FieldVisitor& f) { f("bezierRoutes", bezierRoutes); }
};
