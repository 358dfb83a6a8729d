/*
 * Records where a moving object has been and draws a camera-facing ribbon through those world
 * positions. A transform message sets m_Moved; the next UpdateRenderer drops expired points, may
 * add a new one and widens the bounds. Render builds the strip from the ring and replaces the
 * bounds with those of the strip drawn. The ring is read newest first through At, which needs a
 * ring that is not empty.
 */
#include "Runtime/Filters/Mesh/TrailRenderer.h"

#include <algorithm>

#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Shaders/Material.h"

IMPLEMENT_CLASS_HAS_INIT(TrailRenderer)
IMPLEMENT_OBJECT_SERIALIZE(TrailRenderer)

namespace
{
void HandleTransformChanged(void* receiver, int, MessageData& data)
{
    // The message carries the change mask as an int, matching the ClassID_int given at
    // registration.
    static_cast<TrailRenderer*>(receiver)->OnTransformChanged(data.GetData<int>());
}
} // namespace

TrailRenderer::TrailRenderer(MemLabelId label, ObjectCreationMode mode) : Super(label, mode, kRendererTrail)
{
    m_Bounds = MinMaxAABB(Vector3f::zero, Vector3f::zero);
}

TrailRenderer::~TrailRenderer() = default;

void TrailRenderer::InitializeClass()
{
    GameObject::RegisterMessageHandler(ClassID(TrailRenderer), kTransformChanged, &HandleTransformChanged, ClassID_int);
}

template <class TransferFunction> void TrailRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Time, "m_Time", 2048);
    transfer.Transfer(m_Parameters.startWidth, "m_StartWidth", 2048);
    transfer.Transfer(m_Parameters.endWidth, "m_EndWidth", 2048);
    transfer.Transfer(m_Colors, "m_Colors", 2048);
    transfer.Transfer(m_MinVertexDistance, "m_MinVertexDistance");
    transfer.Transfer(m_Autodestruct, "m_Autodestruct");
    // Loading with autodestruct off forgets an earlier trail, so switching it on later waits for a
    // new one to form and run out.
    if (transfer.IsReading() && !m_Autodestruct)
        m_HadTrail = false;
}

void TrailRenderer::Reset()
{
    Super::Reset();
    m_Time = 5.0F;
    m_MinVertexDistance = 0.1F;
    m_Autodestruct = false;
    // Four opaque white keys and a transparent fifth make the ribbon fade out towards its tail.
    for (int i = 0; i < 4; ++i)
        m_Colors.m_Keys[i] = ColorRGBA32(255, 255, 255, 255);
    m_Colors.m_Keys[4] = ColorRGBA32(255, 255, 255, 0);
    // Makes the next update record a first point even if the object stands still. The ring keeps
    // its memory; only count and head are cleared.
    m_Moved = true;
    m_Count = 0;
    m_Head = 0;
}

void TrailRenderer::SetWidth(float start, float end)
{
    m_Parameters.startWidth = start;
    m_Parameters.endWidth = end;
}

void TrailRenderer::OnTransformChanged(int changeMask)
{
    TransformChanged(changeMask);
    // Rotation or scale changes set this too; the distance test in UpdateRenderer decides whether
    // a point is recorded.
    m_Moved = true;
}

void TrailRenderer::PushNewest(const Vector3f& position, float time)
{
    // Also true for the empty initial ring, which grows to 8 points, then 16, 32 and so on.
    if (m_Count == m_Ring.size())
    {
        // Grow, keeping the order from the newest; the capacity is never given back.
        std::vector<Point> grown(std::max<size_t>(8, m_Ring.size() * 2));
        // Slot 0 is left free for the new point, and the copy unwinds the ring so that the head
        // can restart at 0.
        for (size_t i = 0; i < m_Count; ++i)
            grown[i + 1] = At(i);
        m_Ring.swap(grown);
        m_Head = 0;
        m_Ring[0] = Point{position, time};
        ++m_Count;
        return;
    }
    // The head steps backwards and wraps: from 0 in a ring of 8 it goes to 7. Adding the size
    // first keeps the unsigned subtraction from going below zero.
    m_Head = (m_Head + m_Ring.size() - 1) % m_Ring.size();
    m_Ring[m_Head] = Point{position, time};
    ++m_Count;
}

void TrailRenderer::UpdateRenderer()
{
    Super::UpdateRenderer();
    TimeManager* time = GetTimeManagerPtr();
    const float now = time != nullptr ? float(time->GetCurTime()) : 0.0F;
    // The oldest point is last, so the loop can stop at the first one still alive. With m_Time 5,
    // a point recorded at 2 goes once the time is past 7.
    while (m_Count > 0 && now > At(m_Count - 1).time + m_Time)
        PopOldest();

    if (m_Moved)
    {
        const Vector3f position = GetTransform().GetPosition();
        // Squared lengths avoid a root: at a minimum distance of 0.1 the limit is 0.01, so a move
        // of 0.05 (0.0025) adds nothing. An empty trail takes the position regardless.
        if (m_Count == 0 || SqrMagnitude(At(0).position - position) > m_MinVertexDistance * m_MinVertexDistance)
            PushNewest(position, now);
        // The box is padded by half the wider end, as the ribbon may face any way. Here it can
        // only grow; Render makes it tight again.
        const float half = std::max(m_Parameters.startWidth, m_Parameters.endWidth) * 0.5F;
        const Vector3f h(half, half, half);
        m_Bounds.Encapsulate(At(0).position + h);
        m_Bounds.Encapsulate(At(0).position - h);
        BoundsChanged();
    }

    // Two points make a ribbon. Remembering that one existed keeps autodestruct from removing an
    // object that has not yet left a trail.
    if (m_Count >= 2)
        m_HadTrail = true;
    else if (m_Autodestruct && m_HadTrail && IsWorldPlaying() && GetGameObjectPtr() != nullptr)
        DestroyObjectDelayed(GetGameObjectPtr(), -100.0F);

    // Points must go on expiring while the object rests, so the update is requested even without
    // movement.
    UpdateManagerState(true);
    m_Moved = false;
}

void TrailRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    Transform& transform = GetTransform();
    info.transformType = static_cast<int>(transform.CalculateTransformMatrix(info.worldMatrix));
    info.invScale = 1.0F;
    // The points are in world space, so the world box comes first and the local one is derived
    // from it by undoing position and rotation.
    info.worldAABB = AABB(m_Bounds);
    InverseTransformAABB(info.worldAABB, transform.GetPosition(), transform.GetRotation(), info.localAABB);
}

void TrailRenderer::Render(int, const ChannelAssigns& channels)
{
    const size_t count = m_Count;
    Camera* camera = GetRenderManager().GetCurrentCameraPtr();
    if (count < 2 || camera == nullptr)
        return;
    // The positions are copied, so moving the head below leaves the recorded point as it was.
    StripPoints points(count);
    for (size_t i = 0; i < count; ++i)
        points.Get()[i] = At(i).position;
    // The head of the ribbon sits on the object.
    points.Get()[0] = GetTransform().GetPosition();
    // Set again at each draw, so the pointer refers to this object's own colours.
    m_Parameters.gradient = &m_Colors;
    MinMaxAABB scratch;
    if (!DrawCameraFacingStrip(m_Parameters, points.Get(), int(count), *camera, GetCustomProperties(), channels,
                               scratch))
        return;
    scratch.Expand(std::max(m_Parameters.startWidth, m_Parameters.endWidth) * 0.5F);
    // Bounds are reported as changed only when the padded box differs from the stored one.
    if (scratch.m_Min != m_Bounds.m_Min || scratch.m_Max != m_Bounds.m_Max)
    {
        m_Bounds = scratch;
        BoundsChanged();
    }
}
