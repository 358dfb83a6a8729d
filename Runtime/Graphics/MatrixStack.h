#pragma once
// A stack of matrices (the immediate-mode GUI's and the script-side matrix stacks): the top is
// the current matrix, the depth how many are pushed.
#include "Runtime/Math/Matrix4x4.h"

class MatrixStack
{
public:
    static constexpr int kMaxDepth = 16;

    MatrixStack() { Reset(); }
    // Depth 1 with the identity on top.
    void Reset();
    // Pushes a copy of the top; false, and nothing pushed, when the stack is full.
    bool Push();
    // Pops the top; false, and the last matrix kept, at depth 1.
    bool Pop();
    Matrix4x4f& GetMatrix() { return m_Matrices[m_Depth - 1]; }
    const Matrix4x4f& GetMatrix() const { return m_Matrices[m_Depth - 1]; }
    void SetMatrix(const Matrix4x4f& matrix) { m_Matrices[m_Depth - 1] = matrix; }
    int GetDepth() const { return m_Depth; }

private:
    Matrix4x4f m_Matrices[kMaxDepth];
    int m_Depth = 1;
};
