#pragma once
// Expectations on vectors that name the coordinate that is off.
#include <gtest/gtest.h>

#include "Runtime/Math/Vector3.h"

// Each coordinate within tolerance.
inline void ExpectVectorNear(const Vector3f& expected, const Vector3f& actual, float tolerance)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}
