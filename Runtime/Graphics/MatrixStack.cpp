/*
 * Keeps m_Depth between 1 and kMaxDepth by refusing the push or pop that would leave that range.
 */
#include "Runtime/Graphics/MatrixStack.h"

void MatrixStack::Reset()
{
    m_Depth = 1;
    m_Matrices[0] = Matrix4x4f::identity;
}

bool MatrixStack::Push()
{
    if (m_Depth >= kMaxDepth)
        return false;
    m_Matrices[m_Depth] = m_Matrices[m_Depth - 1];
    ++m_Depth;
    return true;
}

bool MatrixStack::Pop()
{
    if (m_Depth <= 1)
        return false;
    --m_Depth;
    return true;
}
