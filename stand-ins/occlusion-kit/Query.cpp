/*
 * Works out what a camera sees by walking a tome from cell to cell through open gates, then uses
 * that result to thin out boxes, shadow casters and lights. The portal query has to run first: it
 * fills an OcclusionBuffer with the frustum planes and, for each reached cell, views stored as
 * index ranges into one shared plane pool. The box test, the shadow culler and the light query
 * read that buffer afterwards, and drop nothing while it is not valid. The buffer keeps a plain
 * pointer to the tome, so the tome must outlive it.
 */
#include "OcclusionKit.h"

#include <algorithm>
#include <cmath>

namespace Umbra
{
void GateStateVector::setState(int gate, bool open)
{
    if (gate < 0 || static_cast<size_t>(gate) >= m_Size * 8)
        return;
    // The low three bits of the gate number pick the bit and the rest pick the byte: gate 10 is
    // bit 2 (mask 4) of byte 1.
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
    // A default-built list has capacity 0, so it is refused here before its null buffer is
    // touched.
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

// Rejects a box only when it lies wholly behind a single plane, so a box near a frustum corner can
// pass although it is outside; the error is always towards keeping. For plane (1, 0, 0, 1) and a
// box with x from -3 to -2, the best corner gives 1 - 2 = -1 and the box is out. An empty plane
// list accepts every box.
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
    // Both comparisons are strict, so boxes that merely share a face count as touching. An object
    // lying against a wall between two cells therefore belongs to both.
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

bool OcclusionBuffer::isCellReached(int cell) const
{
    // An invalid buffer reports every cell as unreached, whereas the box test then reports every
    // box as visible. Callers that cull by this answer have to check validity themselves first.
    return m_Valid && cell >= 0 && static_cast<size_t>(cell) < m_Views.size() && !m_Views[cell].empty();
}

// One view must accept the box with all its planes; passing half of one view and half of another
// is not enough. The frustum is not tested here, so callers test m_Planes as well. A view with no
// planes accepts any box, and a cell with no views accepts none. The cell index is not checked.
bool OcclusionBuffer::boxInCell(int cell, const float* min, const float* max) const
{
    for (const View& view : m_Views[cell])
    {
        const float* planes = m_PlanePool.data() + 4 * view.first;
        bool inside = true;
        for (int p = 0; p < view.count && inside; ++p)
        {
            const float* plane = planes + 4 * p;
            float distance = plane[3];
            for (int axis = 0; axis < 3; ++axis)
                distance += plane[axis] * (plane[axis] >= 0 ? max[axis] : min[axis]);
            inside = distance >= 0;
        }
        if (inside)
            return true;
    }
    return false;
}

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
        if (boxInCell(cell, min, max))
            return true;
        // The box touches this cell but no view of it, so being outside all cells can no longer
        // excuse it. The loop goes on because another cell it touches may still show it.
        inAnyCell = true;
    }
    return !inAnyCell;
}

namespace
{
// Views a cell may collect before it is given the whole frustum instead: the walk stays bounded
// however many ways lead into a cell, and the answer stays conservative.
constexpr size_t kMaxViewsPerCell = 32;

// The planes through the eye and the edges of a gate's box that bound what is seen through it,
// appended to `planes` (four floats each); none when the eye lies within the gate's thin slab,
// where every direction may pass.
void GatePlanes(const Box& gate, const float* eye, std::vector<float>& planes)
{
    // The gate's shortest side is taken as the direction it is passed in; on a tie the lower axis
    // wins.
    int thin = 0;
    for (int axis = 1; axis < 3; ++axis)
        if (gate.max[axis] - gate.min[axis] < gate.max[thin] - gate.min[thin])
            thin = axis;
    constexpr float kSlab = 1e-4f;
    if (eye[thin] >= gate.min[thin] - kSlab && eye[thin] <= gate.max[thin] + kSlab)
        return;
    const float nearFace = eye[thin] < gate.min[thin] ? gate.min[thin] : gate.max[thin];
    const float farFace = nearFace == gate.min[thin] ? gate.max[thin] : gate.min[thin];
    const float centreThin = 0.5f * (gate.min[thin] + gate.max[thin]);
    // Each of the two wide axes gives up to two planes, one per side, each containing the eye and
    // an edge parallel to the remaining axis. With the eye at the origin and a gate at x 10..10.2,
    // y -1..1, the side y = 1 gives x - 10y >= 0 before scaling: at x = 20 the view reaches up to
    // y = 2.
    for (int u = 0; u < 3; ++u)
    {
        if (u == thin)
            continue;
        const float centreU = 0.5f * (gate.min[u] + gate.max[u]);
        for (const float side : {gate.min[u], gate.max[u]})
        {
            // In the plane of the thin axis and u: the line from the eye through the gate's edge on
            // this side, at the face that keeps the other face's edge inside.
            float best[3] = {0, 0, 0};
            bool found = false;
            // The near face bounds the view when the eye is level with the opening. When the eye
            // is beyond that side the far face does: from y = 5, with the gate at x 10..10.2 and
            // its side at y = 1, the near edge's plane would cut off the far edge, so the second
            // pass is taken.
            for (const float face : {nearFace, farFace})
            {
                const float da = face - eye[thin];
                const float du = side - eye[u];
                float na = -du, nu = da;
                // The perpendicular can point either way; it is turned so that the gate's centre
                // is on the inner side, as the box tests expect.
                if ((centreThin - eye[thin]) * na + (centreU - eye[u]) * nu < 0)
                {
                    na = -na;
                    nu = -nu;
                }
                const float length = std::sqrt(na * na + nu * nu);
                if (length == 0)
                    continue;
                na /= length;
                nu /= length;
                const float d = -(na * eye[thin] + nu * eye[u]);
                const float other = face == nearFace ? farFace : nearFace;
                // The small negative margin absorbs rounding: for a gate of zero thickness both
                // faces coincide and this value should come out as exactly 0.
                if (na * other + nu * side + d >= -1e-5f)
                {
                    best[0] = na;
                    best[1] = nu;
                    best[2] = d;
                    found = true;
                    break;
                }
            }
            // Leaving out a plane only widens the view, so the answer stays conservative.
            if (!found)
                continue;
            float plane[4] = {0, 0, 0, best[2]};
            plane[thin] = best[0];
            plane[u] = best[1];
            planes.insert(planes.end(), plane, plane + 4);
        }
    }
}
} // namespace

QueryExt::ErrorCode QueryExt::queryPortalVisibility(unsigned flags, Visibility& visibility,
                                                    const CameraTransform& camera) const
{
    (void)flags;
    OcclusionBuffer* buffer = visibility.getOutputBuffer();
    IndexList* objects = visibility.getOutputObjects();
    IndexList* clusters = visibility.getOutputClusters();
    // The lists are emptied and the buffer is marked invalid before the early return below, so a
    // camera outside all cells cannot leave an earlier frame's answer behind.
    if (objects != nullptr)
        objects->setSize(0);
    if (clusters != nullptr)
        clusters->setSize(0);

    // The first cell holding the camera is where the walk starts.
    int start = -1;
    // Cell bounds are inclusive, so a camera on a shared wall is in both cells; the one with the
    // lower index is used.
    for (int cell = 0; cell < m_Tome->getClusterCount() && start == -1; ++cell)
        if (Contains(m_Tome->getClusterBounds(cell), camera.position))
            start = cell;
    if (buffer != nullptr)
        buffer->m_Valid = false;
    if (start == -1)
        return ERROR_OUTSIDE_SCENE;

    // The walk needs somewhere to keep its views even when the caller asks for no buffer.
    OcclusionBuffer local;
    OcclusionBuffer& out = buffer != nullptr ? *buffer : local;
    out.m_Tome = m_Tome;
    out.m_Planes.clear();
    FrustumPlanes(camera.worldToClip, out.m_Planes);
    // Leftover floats that do not make a whole plane are dropped: 10 floats give two planes.
    // Stored beside the frustum's, these planes also apply to every later box test.
    out.m_Planes.insert(out.m_Planes.end(), camera.userPlanes.begin(),
                        camera.userPlanes.end() - camera.userPlanes.size() % 4);
    out.m_PlanePool.clear();
    out.m_Views.assign(static_cast<size_t>(m_Tome->getClusterCount()), {});

    // The walk over (cell, view) pairs: a view's planes are the frustum's plus the narrowing
    // planes of every gate on its way, held in the pool. The start cell sees the whole frustum.
    struct Step
    {
        int cell;
        int view;     // index into the cell's views
        int fromGate; // the gate it came through, not taken straight back
        int depth;
    };
    std::vector<Step> queue;
    out.m_Views[start].push_back({0, 0});
    queue.push_back({start, 0, -1, 0});
    std::vector<float> scratch;
    // The queue grows while it is being read, hence the index loop and the copied step: a
    // reference could dangle after a push_back.
    for (size_t next = 0; next < queue.size(); ++next)
    {
        const Step step = queue[next];
        // A route that visits no cell twice passes at most cell count - 1 gates, so longer ones
        // are not followed. This also ends the walk when gates form a loop; with 3 cells, steps at
        // depth 2 are not expanded.
        if (step.depth + 1 >= m_Tome->getClusterCount())
            continue;
        const OcclusionBuffer::View view = out.m_Views[step.cell][step.view];
        for (int gate = 0; gate < m_Tome->getGateCount(); ++gate)
        {
            const int a = m_Tome->getGateCluster(gate, 0);
            const int b = m_Tome->getGateCluster(gate, 1);
            if ((a != step.cell && b != step.cell) || gate == step.fromGate || !isGateOpen(gate))
                continue;
            const int other = a == step.cell ? b : a;
            const Box& bounds = m_Tome->getGateBounds(gate);
            if (!BoxMeetsPlanes(out.m_Planes, bounds.min, bounds.max))
                continue;
            // The parent's planes are copied out first, so that the new gate's planes are added to
            // them and each view owns one unbroken run in the pool. If a first gate adds 4 planes
            // and a second 4 more, the views are (first 0, count 4) and (first 4, count 8).
            scratch.assign(out.m_PlanePool.begin() + 4 * view.first,
                           out.m_PlanePool.begin() + 4 * (view.first + view.count));
            if (!BoxMeetsPlanes(scratch, bounds.min, bounds.max))
                continue;
            std::vector<OcclusionBuffer::View>& views = out.m_Views[other];
            // This also turns away routes leading back to the start cell, whose only view has no
            // planes.
            if (views.size() == 1 && views[0].count == 0)
                continue; // already sees the whole frustum
            if (views.size() >= kMaxViewsPerCell)
            {
                views.assign(1, {0, 0});
                queue.push_back({other, 0, gate, step.depth + 1});
                continue;
            }
            GatePlanes(bounds, camera.position, scratch);
            // Counted in planes, not floats. Views hold indices because the pool's storage can
            // move whenever it grows.
            const int first = static_cast<int>(out.m_PlanePool.size() / 4);
            out.m_PlanePool.insert(out.m_PlanePool.end(), scratch.begin(), scratch.end());
            views.push_back({first, static_cast<int>(scratch.size() / 4)});
            queue.push_back({other, static_cast<int>(views.size()) - 1, gate, step.depth + 1});
        }
    }
    out.m_Valid = true;

    ErrorCode result = ERROR_OK;
    // A full list does not stop the query: the lowest indices that fit are kept, the objects are
    // still gathered and the buffer remains usable.
    if (clusters != nullptr)
        for (int cell = 0; cell < m_Tome->getClusterCount(); ++cell)
            if (!out.m_Views[cell].empty() && !clusters->pushBack(cell))
                result = ERROR_OUT_OF_MEMORY;
    if (objects != nullptr)
    {
        // Only the objects of reached cells and those outside every cell are tested; the list
        // comes out in object order.
        std::vector<uint8_t> seen(static_cast<size_t>(m_Tome->getObjectCount()), 0);
        for (int cell = 0; cell < m_Tome->getClusterCount(); ++cell)
        {
            if (out.m_Views[cell].empty())
                continue;
            for (int object : m_Tome->getCellObjects(cell))
            {
                // An object can touch several cells. It is marked only once a view accepts it, so
                // failing in one cell leaves it to be tried in the next.
                if (seen[object] != 0)
                    continue;
                const Box& box = m_Tome->getObjectBounds(object);
                if (BoxMeetsPlanes(out.m_Planes, box.min, box.max) && out.boxInCell(cell, box.min, box.max))
                    seen[object] = 1;
            }
        }
        for (int object : m_Tome->getObjectsOutsideCells())
        {
            const Box& box = m_Tome->getObjectBounds(object);
            if (BoxMeetsPlanes(out.m_Planes, box.min, box.max))
                seen[object] = 1;
        }
        // Cells were visited in their own order, so the marks are read back by object index to
        // give an ascending list without duplicates.
        for (int object = 0; object < m_Tome->getObjectCount(); ++object)
            if (seen[object] != 0 && !objects->pushBack(object))
                result = ERROR_OUT_OF_MEMORY;
    }
    return result;
}

// ---- Shadow casters and local lights ------------------------------------------------------------

namespace
{
// Whether the box from min to max, swept from where it is along `sweep` without end, meets the
// target box: the ray from the box's centre against the target grown by the box's half size.
bool SweptBoxMeets(const float* min, const float* max, const float* sweep, const float* targetMin,
                   const float* targetMax)
{
    // Starting at 0 ignores targets behind the sweep. With sweep (0, -1, 0), a caster at y 10..12
    // and a target at y 0..4, the centre is 11 and the grown target -1..5, so y is met from t = 6
    // to 12. A target above the caster gives negative times and fails. The sweep need not have
    // unit length.
    float enter = 0.0f;
    float leave = INFINITY;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float half = 0.5f * (max[axis] - min[axis]);
        const float centre = 0.5f * (max[axis] + min[axis]);
        const float lo = targetMin[axis] - half;
        const float hi = targetMax[axis] + half;
        // Along an axis with practically no movement there is nothing to divide by; the boxes must
        // already overlap there. A zero sweep thus becomes a plain overlap test.
        if (std::fabs(sweep[axis]) < 1e-8f)
        {
            if (centre < lo || centre > hi)
                return false;
            continue;
        }
        float t0 = (lo - centre) / sweep[axis];
        float t1 = (hi - centre) / sweep[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave)
            return false;
    }
    return true;
}
} // namespace

// Keeps pointers to the tome, the output buffer, the boxes and the index list, so all must outlive
// the culler; the Visibility itself need not. The tome must be the one the portal query ran on,
// since cell numbers are matched between the two. Buffer validity is read at each query, not here.
ShadowCullerExt::ShadowCullerExt(const Tome* tome, const Visibility* cameraVisibility, const float lightDir[3],
                                 const float* dynamicBoxes, int dynamicCount, const int* visibleDynamic,
                                 int visibleDynamicCount)
    : m_Tome(tome), m_Buffer(cameraVisibility != nullptr ? cameraVisibility->getOutputBuffer() : nullptr),
      m_DynamicBoxes(dynamicBoxes), m_DynamicCount(dynamicCount), m_VisibleDynamic(visibleDynamic),
      m_VisibleDynamicCount(visibleDynamicCount)
{
    for (int axis = 0; axis < 3; ++axis)
        m_Sweep[axis] = -lightDir[axis];
}

bool ShadowCullerExt::castsOnVisible(const float* min, const float* max) const
{
    // Without a camera query there is nothing to judge by: every caster stays.
    if (m_Buffer == nullptr || !m_Buffer->m_Valid)
        return true;
    bool inAnyCell = false;
    for (int cell = 0; cell < m_Tome->getClusterCount(); ++cell)
    {
        const Box& bounds = m_Tome->getClusterBounds(cell);
        if (BoxesTouch(bounds, min, max))
            inAnyCell = true;
        // The whole cell counts, not just the views into it, because a shadow may enter the
        // picture from a part of the cell the camera does not see. The caster's own cell need not
        // be reached.
        if (m_Buffer->isCellReached(cell) && SweptBoxMeets(min, max, m_Sweep, bounds.min, bounds.max))
            return true;
    }
    // Has to wait for the full loop: only then is it known that the caster touches no cell.
    if (!inAnyCell)
        return true;
    for (int i = 0; i < m_VisibleDynamicCount; ++i)
    {
        const int index = m_VisibleDynamic[i];
        // Indices that name no dynamic box are skipped rather than read out of range.
        if (index < 0 || index >= m_DynamicCount)
            continue;
        const float* box = m_DynamicBoxes + 6 * index;
        // A caster that is itself in the visible list meets its own box at t = 0 and is therefore
        // kept.
        if (SweptBoxMeets(min, max, m_Sweep, box, box + 3))
            return true;
    }
    return false;
}

QueryExt::ErrorCode ShadowCullerExt::queryStaticCasters(IndexList& out) const
{
    out.setSize(0);
    QueryExt::ErrorCode result = QueryExt::ERROR_OK;
    for (int object = 0; object < m_Tome->getObjectCount(); ++object)
    {
        const Box& box = m_Tome->getObjectBounds(object);
        // After the list fills up the loop runs on without adding; the caller gets the first
        // casters that fit together with the error.
        if (castsOnVisible(box.min, box.max) && !out.pushBack(object))
            result = QueryExt::ERROR_OUT_OF_MEMORY;
    }
    return result;
}

QueryExt::ErrorCode ShadowCullerExt::queryDynamicCasters(IndexList& out) const
{
    out.setSize(0);
    QueryExt::ErrorCode result = QueryExt::ERROR_OK;
    for (int i = 0; i < m_DynamicCount; ++i)
    {
        // Each box is six floats in a row, so the minimum starts at offset 0 and the maximum at 3.
        const float* box = m_DynamicBoxes + 6 * i;
        if (castsOnVisible(box, box + 3) && !out.pushBack(i))
            result = QueryExt::ERROR_OUT_OF_MEMORY;
    }
    return result;
}

void QueryLocalLights(const OcclusionBuffer& buffer, const float* spheres, IndexList& lights)
{
    const Tome* tome = buffer.m_Tome;
    // Without a valid query the list is left exactly as it came, so every light stays.
    if (!buffer.m_Valid || tome == nullptr)
        return;
    int kept = 0;
    int* indices = lights.getPtr();
    // Compacting in place works because kept never exceeds i, so no unread index is overwritten:
    // 4, 7, 9 with 7 dropped becomes 4, 9. The size is set only after the loop, which still reads
    // the old one.
    for (int i = 0; i < lights.getSize(); ++i)
    {
        const float* sphere = spheres + 4 * indices[i];
        const float min[3] = {sphere[0] - sphere[3], sphere[1] - sphere[3], sphere[2] - sphere[3]};
        const float max[3] = {sphere[0] + sphere[3], sphere[1] + sphere[3], sphere[2] + sphere[3]};
        bool inAnyCell = false;
        bool reached = false;
        for (int cell = 0; cell < tome->getClusterCount() && !reached; ++cell)
        {
            if (!BoxesTouch(tome->getClusterBounds(cell), min, max))
                continue;
            inAnyCell = true;
            // Only whether the cell was reached matters, not its views: a light out of sight can
            // still shine on something in view. One reached cell is enough, so the search stops
            // there.
            reached = buffer.isCellReached(cell);
        }
        if (reached || !inAnyCell)
            indices[kept++] = indices[i];
    }
    lights.setSize(kept);
}
} // namespace Umbra
