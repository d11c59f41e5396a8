// A canvas resized under a held finger: the finger's pixel stays put and later moves count from it.
#include "app/web/PointerAnchor.hpp"

#include <gtest/gtest.h>

namespace {

void expectAt(eng::Vec2 got, float x, float y) {
    EXPECT_FLOAT_EQ(got.x, x);
    EXPECT_FLOAT_EQ(got.y, y);
}

TEST(PointerAnchor, AResizeUnderAHeldFingerIsNoMove) {
    app::PointerAnchor a;
    expectAt(a.press({100, 200}), 100, 200);
    expectAt(a.move({110, 200}), 110, 200);
    a.canvasChanged();                     // the same finger now reads (50, 260) on the new canvas
    expectAt(a.move({50, 260}), 110, 200); // where it was
    expectAt(a.move({70, 250}), 130, 190); // and moves count from there
    a.canvasChanged();                     // twice in one hold: the shifts add up
    expectAt(a.move({0, 0}), 130, 190);
    expectAt(a.move({5, 0}), 135, 190);
    a.release();
    expectAt(a.press({50, 260}), 50, 260); // a new press starts clean
}

TEST(PointerAnchor, NothingChangesWithoutAHeldPointer) {
    app::PointerAnchor a;
    a.canvasChanged();
    expectAt(a.move({30, 40}), 30, 40);
    expectAt(a.press({30, 40}), 30, 40);
    expectAt(a.move({31, 40}), 31, 40);
}

} // namespace
