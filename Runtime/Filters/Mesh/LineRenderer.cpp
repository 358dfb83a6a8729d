/*
 * Keeps a polyline's points, widths and colours and draws them as a camera-facing ribbon on each
 * Render call. The setters that affect where the points lie also call BoundsChanged, and
 * UpdateTransformInfo derives the local and world boxes from the points while the bounds are
 * dirty. Render brings the points to world space, which DrawCameraFacingStrip expects, and leaves
 * the vertex building to it. Fewer than two points hide the renderer and draw nothing.
 */
#include "Runtime/Filters/Mesh/LineRenderer.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Shaders/Material.h"

IMPLEMENT_CLASS(LineRenderer)
IMPLEMENT_OBJECT_SERIALIZE(LineRenderer)

namespace
{
// A box (minimum and maximum corners) enclosing the points.
MinMaxAABB BoxOf(const std::vector<Vector3f>& points)
{
    MinMaxAABB box;
    for (const Vector3f& p : points)
        box.Encapsulate(p);
    return box;
}
} // namespace

LineRenderer::LineRenderer(MemLabelId label, ObjectCreationMode mode) : Super(label, mode, kRendererLine)
{
    // A new object starts transparent and hidden. Reset gives it opaque white and two points,
    // while AwakeFromLoad sets the visibility from the number of loaded points.
    m_Parameters.color1 = ColorRGBA32(0, 0, 0, 0);
    m_Parameters.color2 = ColorRGBA32(0, 0, 0, 0);
    m_Visible = false;
}

LineRenderer::~LineRenderer() = default;

template <class TransferFunction> void LineRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // A remap pass is concerned with object references, and the fields below hold none.
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Positions, "m_Positions", 2048);
    transfer.Transfer(m_Parameters, "m_Parameters", 2048);
    transfer.Transfer(m_UseWorldSpace, "m_UseWorldSpace");
}

void LineRenderer::Reset()
{
    Super::Reset();
    m_UseWorldSpace = true;
    m_Positions = {Vector3f(0, 0, 0), Vector3f(0, 0, 1)};
    m_Parameters.color1 = ColorRGBA32(255, 255, 255, 255);
    m_Parameters.color2 = ColorRGBA32(255, 255, 255, 255);
    SetVisible(true);
}

void LineRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    SetVisible(m_Positions.size() >= 2);
    if ((mode & 1) == 0)
        BoundsChanged();
}

void LineRenderer::SetPositions(const std::vector<Vector3f>& positions)
{
    m_Positions = positions;
    SetVisible(m_Positions.size() >= 2);
    BoundsChanged();
}

void LineRenderer::SetWidth(float start, float end)
{
    m_Parameters.startWidth = start;
    m_Parameters.endWidth = end;
}

void LineRenderer::SetColors(const ColorRGBA32& start, const ColorRGBA32& end)
{
    m_Parameters.color1 = start;
    m_Parameters.color2 = end;
}

void LineRenderer::SetUseWorldSpace(bool world)
{
    m_UseWorldSpace = world;
    BoundsChanged();
}

void LineRenderer::UpdateRenderer()
{
    Super::UpdateRenderer();
    if (m_BoundsDirty)
        BoundsChanged();
}

void LineRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    Transform& transform = GetTransform();
    // The matrix has to be refreshed before the boxes: with local points the world box is computed
    // from info.worldMatrix. When only the bounds are dirty, the matrix of an earlier call is
    // reused.
    if (m_TransformDirty)
    {
        info.invScale = 1.0F;
        info.transformType = static_cast<int>(transform.CalculateTransformMatrix(info.worldMatrix));
    }
    if (m_BoundsDirty)
    {
        // The points only: the ribbon's width is not added.
        const AABB box = m_Positions.empty() ? AABB::zero : AABB(BoxOf(m_Positions));
        if (m_UseWorldSpace)
        {
            info.worldAABB = box;
            TransformAABB(box, transform.GetWorldToLocalMatrix(), info.localAABB);
        }
        else
        {
            info.localAABB = box;
            TransformAABB(box, info.worldMatrix, info.worldAABB);
        }
    }
}

void LineRenderer::Render(int, const ChannelAssigns& channels)
{
    const size_t count = m_Positions.size();
    Camera* camera = GetRenderManager().GetCurrentCameraPtr();
    if (count < 2 || camera == nullptr)
        return;
    StripPoints world(count);
    if (m_UseWorldSpace)
        std::copy(m_Positions.begin(), m_Positions.end(), world.Get());
    else
    {
        Transform& transform = GetTransform();
        for (size_t i = 0; i < count; ++i)
            world.Get()[i] = transform.TransformPoint(m_Positions[i]);
    }
    // The strip builder widens a box by the points it draws. That result is dropped here, because
    // the renderer's boxes come from UpdateTransformInfo.
    MinMaxAABB scratch;
    DrawCameraFacingStrip(m_Parameters, world.Get(), int(count), *camera, GetCustomProperties(), channels, scratch);
}
