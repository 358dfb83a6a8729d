#include "OcclusionKit.h"

namespace Umbra
{
void GateStateVector::setState(int gate, bool open)
{
    if (gate < 0 || static_cast<size_t>(gate) >= m_Size * 8)
        return;
    const uint8_t bit = static_cast<uint8_t>(1u << (gate & 7));
    if (open)
        m_Bits[gate >> 3] |= bit;
    else
        m_Bits[gate >> 3] &= static_cast<uint8_t>(~bit);
}

bool GateStateVector::isOpen(int gate) const
{
    if (gate < 0 || static_cast<size_t>(gate) >= m_Size * 8)
        return true;
    return (m_Bits[gate >> 3] >> (gate & 7)) & 1u;
}
} // namespace Umbra

namespace Umbra
{
bool IndexList::pushBack(int value)
{
    if (m_Size >= m_Capacity)
        return false;
    m_Buffer[m_Size++] = value;
    return true;
}

namespace
{
// The six frustum planes of a column-major world-to-clip matrix (left, right, bottom, top, near,
// far), each as a x + b y + c z + d >= 0 inside.
void FrustumPlanes(const float* m, std::vector<float>& planes)
{
    const auto at = [m](int row, int column) { return m[row + column * 4]; };
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f})
            for (int column = 0; column < 4; ++column)
                planes.push_back(at(3, column) + sign * at(axis, column));
}

bool BoxMeetsPlanes(const std::vector<float>& planes, const float* min, const float* max)
{
    for (size_t p = 0; p + 3 < planes.size(); p += 4)
    {
        // The corner furthest along the plane's normal.
        float distance = planes[p + 3];
        for (int axis = 0; axis < 3; ++axis)
            distance += planes[p + axis] * (planes[p + axis] >= 0 ? max[axis] : min[axis]);
        if (distance < 0)
            return false;
    }
    return true;
}

bool BoxesTouch(const Box& box, const float* min, const float* max)
{
    for (int axis = 0; axis < 3; ++axis)
        if (max[axis] < box.min[axis] || min[axis] > box.max[axis])
            return false;
    return true;
}

bool Contains(const Box& box, const float* point)
{
    for (int axis = 0; axis < 3; ++axis)
        if (point[axis] < box.min[axis] || point[axis] > box.max[axis])
            return false;
    return true;
}
} // namespace

bool OcclusionBuffer::testAABBVisibility(const float min[3], const float max[3]) const
{
    if (!m_Valid || m_Tome == nullptr)
        return true;
    if (!BoxMeetsPlanes(m_Planes, min, max))
        return false;
    bool inAnyCell = false;
    for (int cell = 0; cell < m_Tome->getClusterCount(); ++cell)
    {
        if (!BoxesTouch(m_Tome->getClusterBounds(cell), min, max))
            continue;
        if (m_Reached[cell])
            return true;
        inAnyCell = true;
    }
    return !inAnyCell;
}

QueryExt::ErrorCode QueryExt::queryPortalVisibility(unsigned flags, Visibility& visibility,
                                                    const CameraTransform& camera) const
{
    (void)flags;
    OcclusionBuffer* buffer = visibility.getOutputBuffer();
    IndexList* objects = visibility.getOutputObjects();
    IndexList* clusters = visibility.getOutputClusters();
    if (objects != nullptr)
        objects->setSize(0);
    if (clusters != nullptr)
        clusters->setSize(0);

    // The first cell holding the camera is where the walk starts.
    int start = -1;
    for (int cell = 0; cell < m_Tome->getClusterCount() && start == -1; ++cell)
        if (Contains(m_Tome->getClusterBounds(cell), camera.position))
            start = cell;
    if (buffer != nullptr)
        buffer->m_Valid = false;
    if (start == -1)
        return ERROR_OUTSIDE_SCENE;

    std::vector<float> planes;
    FrustumPlanes(camera.worldToClip, planes);
    planes.insert(planes.end(), camera.userPlanes.begin(), camera.userPlanes.end() - camera.userPlanes.size() % 4);

    std::vector<uint8_t> reached(static_cast<size_t>(m_Tome->getClusterCount()), 0);
    std::vector<int> queue = {start};
    reached[start] = 1;
    for (size_t next = 0; next < queue.size(); ++next)
    {
        const int cell = queue[next];
        for (int gate = 0; gate < m_Tome->getGateCount(); ++gate)
        {
            const int a = m_Tome->getGateCluster(gate, 0);
            const int b = m_Tome->getGateCluster(gate, 1);
            if ((a != cell && b != cell) || !isGateOpen(gate))
                continue;
            const int other = a == cell ? b : a;
            const Box& bounds = m_Tome->getGateBounds(gate);
            if (reached[other] || !BoxMeetsPlanes(planes, bounds.min, bounds.max))
                continue;
            reached[other] = 1;
            queue.push_back(other);
        }
    }

    ErrorCode result = ERROR_OK;
    if (clusters != nullptr)
        for (int cell = 0; cell < m_Tome->getClusterCount(); ++cell)
            if (reached[cell] && !clusters->pushBack(cell))
                result = ERROR_OUT_OF_MEMORY;
    OcclusionBuffer local;
    OcclusionBuffer& out = buffer != nullptr ? *buffer : local;
    out.m_Tome = m_Tome;
    out.m_Planes = std::move(planes);
    out.m_Reached = std::move(reached);
    out.m_Valid = true;
    if (objects != nullptr)
        for (int object = 0; object < m_Tome->getObjectCount(); ++object)
        {
            const Box& bounds = m_Tome->getObjectBounds(object);
            if (out.testAABBVisibility(bounds.min, bounds.max) && !objects->pushBack(object))
                result = ERROR_OUT_OF_MEMORY;
        }
    return result;
}
} // namespace Umbra
