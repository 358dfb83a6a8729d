/*
 * Compares vectors and matrices element by element within a tolerance, and builds matrices from
 * values listed row by row.
 */
#pragma once

#include <gtest/gtest.h>

#include "Runtime/Math/Matrix4x4.h"

inline void ExpectVecNear(const Vector3f& expected, const Vector3f& actual, float eps, const char* what = "")
{
    EXPECT_NEAR(expected.x, actual.x, eps) << what;
    EXPECT_NEAR(expected.y, actual.y, eps) << what;
    EXPECT_NEAR(expected.z, actual.z, eps) << what;
}

inline void ExpectMatrixNear(const Matrix4x4f& expected, const Matrix4x4f& actual, float eps, const char* what = "")
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected[i], actual[i], eps) << what << " element " << i;
}

inline Matrix4x4f MatrixFromRows(std::initializer_list<float> rowMajor)
{
    Matrix4x4f m;
    int i = 0;
    for (float v : rowMajor)
    {
        /* Value 6 (i = 5) goes to row 1, column 1, whatever the storage order. The list may hold
           at most 16 values. */
        m.Get(i / 4, i % 4) = v;
        ++i;
    }
    return m;
}
