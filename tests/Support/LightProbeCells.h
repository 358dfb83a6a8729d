#pragma once
// Test fixtures of light probes: the matrix of an inner cell, the inverse of its corners' offsets
// from corner 3, as baking writes it.
#include <vector>

#include "Runtime/Camera/LightProbes.h"

inline void SetInnerCellMatrix(const std::vector<Vector3f>& positions, Tetrahedron& cell)
{
    const Vector3f& p3 = positions[cell.indices[3]];
    const Vector3f c0 = positions[cell.indices[0]] - p3;
    const Vector3f c1 = positions[cell.indices[1]] - p3;
    const Vector3f c2 = positions[cell.indices[2]] - p3;
    // Columns c0, c1, c2; the inverse's rows are the cross products over the determinant.
    const Vector3f r0 = Cross(c1, c2), r1 = Cross(c2, c0), r2 = Cross(c0, c1);
    const float det = Dot(c0, r0);
    const Vector3f rows[3] = {r0 / det, r1 / det, r2 / det};
    for (int r = 0; r < 3; ++r)
        for (int column = 0; column < 3; ++column)
            cell.matrix[column * 3 + r] = rows[r][column];
}
