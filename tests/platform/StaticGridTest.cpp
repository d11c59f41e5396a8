// The static grid's cells: which cell a coordinate falls in at cell borders, below zero, and
// far out where the cells are clamped, as seen from a query.
#include "platform/StaticGrid.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(StaticGrid, AQueryMeetsAnEntryOnlyInItsCell) {
    constexpr float kCell = 4.0f;
    constexpr float kLimit = 1048575.0f; // the last cell before the clamp
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float entry, query;
        bool meets;
    };
    const Case cases[] = {
        {"below zero, same cell", -0.5f, -3.9f, true},
        {"below zero, the cell above", -0.5f, 0.1f, false},
        {"on a border below zero", -4.0f, -0.1f, true},
        {"on a border below zero, the cell below", -4.0f, -4.1f, false},
        {"on a border above zero", 4.0f, 7.9f, true},
        {"on a border above zero, the cell below", 4.0f, 3.99f, false},
        {"minus zero", -0.0f, 0.5f, true},
        {"minus zero, the cell below", -0.0f, -0.01f, false},
        {"far out, clamped together", 1e30f, 1e25f, true},
        {"far out and near", 1e30f, 4.0e6f, false},
        {"the last cell is the clamped one", (kLimit + 0.5f) * kCell, 1e30f, true},
        {"the cell before the last", (kLimit - 0.5f) * kCell, 1e30f, false},
        {"the first cell is the clamped one", -(kLimit - 0.5f) * kCell, -1e30f, true},
        {"the cell after the first", -(kLimit - 1.5f) * kCell, -1e30f, false},
        {"not a number goes to the first cell", nan, -1e30f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::StaticGrid grid(kCell);
        const eng::Vec3 e(c.entry, 0.0f, 0.0f), q(c.query, 0.0f, 0.0f);
        grid.insert(7, {e, e});
        int met = 0;
        grid.query({q, q}, [&](std::uint32_t id) { met += id == 7; });
        EXPECT_EQ(met > 0, c.meets);
    }
}

} // namespace
