// Compares vectors component by component within a tolerance, as the tests of moving things
// all need.
#pragma once
#include <gtest/gtest.h>

#include "platform/Math.hpp"

namespace testing_support {

constexpr float kVecTolerance = 1e-4f;

inline void expectVec(const eng::Vec3& got, const eng::Vec3& want, float tolerance = kVecTolerance) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

inline void expectVec(const eng::Vec2& got, const eng::Vec2& want, float tolerance = kVecTolerance) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
}

} // namespace testing_support
