/*
 * Copies the cloth's CPU arrays into one interleaved vertex stream plus an index buffer and draws
 * the result. Render drives the work: it looks for a new kit step, has the cloth take it over,
 * refills the buffer if needed and then draws. The cloth's kit vertex count is the signal between
 * the two sides, nonzero while a step waits and cleared once it has been taken over. Visibility
 * callbacks add and remove one suspension on the cloth, and a flag keeps those calls paired. The
 * cloth is looked up on the game object at each use, so each path copes with there being none.
 */
#include "Runtime/Dynamics/ClothRenderer.h"

#include <cstring>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/Cloth.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/VBO.h"

IMPLEMENT_CLASS(ClothRenderer)
IMPLEMENT_OBJECT_SERIALIZE(ClothRenderer)

ClothRenderer::ClothRenderer(MemLabelId label, ObjectCreationMode mode) : Super(label, mode, kRendererCloth) {}

ClothRenderer::~ClothRenderer()
{
    // The buffer can only be deleted through the device, so when no device exists the pointer is
    // just dropped.
    if (m_VBO != nullptr && IsGfxDevice())
        GetGfxDevice().DeleteVBO(m_VBO);
    m_VBO = nullptr;
}

void ClothRenderer::Reset()
{
    Super::Reset();
    m_PauseWhenNotVisible = true;
}

template <class TransferFunction> void ClothRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_PauseWhenNotVisible, "m_PauseWhenNotVisible");
}

void ClothRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // The fresh buffer has no uploaded channels, so the next Render that requests one refills it.
    ReloadVBOToGfxDevice();
}

void ClothRenderer::ReloadVBOToGfxDevice()
{
    // Without a device m_VBO keeps its old value, possibly null, which is why Render tests it
    // again after calling this.
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    if (m_VBO != nullptr)
        device.DeleteVBO(m_VBO);
    m_VBO = device.CreateVBO();
    m_VBO->SetVertexStreamMode(0, kStreamModeStreamed);
    m_VBO->SetIndicesDynamic(true);
    m_UploadedChannels = 0;
}

InteractiveCloth* ClothRenderer::GetCloth() const
{
    GameObject* go = GetGameObjectPtr();
    return go != nullptr ? go->QueryComponent<InteractiveCloth>() : nullptr;
}

void ClothRenderer::UpdateClothVerticesFromPhysics()
{
    InteractiveCloth* cloth = GetCloth();
    if (cloth == nullptr)
        return;
    cloth->ProcessMeshForRenderer();
    // Clearing the count marks the step as consumed, so further Render calls before the next step
    // can reuse the buffer.
    cloth->ClearKitVertexCount();
    UpdateAABB();
}

void ClothRenderer::UpdateAABB()
{
    InteractiveCloth* cloth = GetCloth();
    const uint32_t count = cloth != nullptr ? cloth->GetSimulationVertexCount() : 0;
    const dynamic_array<Vector3f>* positions = cloth != nullptr ? &cloth->GetRenderPositions() : nullptr;
    if (count > 0 && positions != nullptr && !positions->empty())
    {
        // The box starts from the first vertex rather than from an empty box at the origin, which
        // would stretch the bounds towards the origin for a cloth far away.
        MinMaxAABB box((*positions)[0], (*positions)[0]);
        for (uint32_t i = 1; i < count && i < positions->size(); ++i)
            box.Encapsulate((*positions)[i]);
        m_ClothBounds = AABB(box);
    }
    else
        m_ClothBounds = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
    BoundsChanged();
    m_BoundsDirty = false;
}

void ClothRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    info.worldMatrix = Matrix4x4f::identity;
    // The flag starts out set, so the first call computes the bounds before they are copied below.
    // With no cloth present it stays set and the next call tries again.
    if (m_BoundsDirty)
        UpdateClothVerticesFromPhysics();
    info.worldAABB = m_ClothBounds;
    GameObject* go = GetGameObjectPtr();
    Transform* transform = go != nullptr ? go->GetTransformPtr() : nullptr;
    // The vertices are in world space, so the local box is derived backwards, from the world box
    // through the inverse transform without scale.
    if (transform != nullptr)
        TransformAABB(m_ClothBounds, transform->GetWorldToLocalMatrixNoScale(), info.localAABB);
    else
        info.localAABB = m_ClothBounds;
}

void ClothRenderer::Render(int, const ChannelAssigns& channels)
{
    InteractiveCloth* cloth = GetCloth();
    if (cloth == nullptr || (cloth->GetSimulationVertexCount() == 0 && cloth->GetKitVertexCount() == 0))
        return;
    if (m_VBO == nullptr)
        ReloadVBOToGfxDevice();
    if (m_VBO == nullptr)
        return;
    const uint32_t requested = channels.GetSourceMap();
    // Read before UpdateClothVerticesFromPhysics runs, because that call resets the count to 0.
    const bool newStep = cloth->GetKitVertexCount() != 0;
    // Refills if a requested channel is not in the buffer. With requested 0111 and uploaded 0011
    // the mask leaves 0100, so a refill follows; with uploaded 0111 it leaves 0 and only a new
    // step or a lost buffer causes one.
    if ((requested & ~m_UploadedChannels) != 0 || newStep || m_VBO->IsVertexBufferLost())
    {
        if (newStep)
            UpdateClothVerticesFromPhysics();
        UpdateClothVBOImmediate(requested);
    }
    GfxDevice& device = GetGfxDevice();
    if (const MaterialPropertyBlock* block = GetCustomProperties())
        device.SetMaterialProperties(*block);
    m_VBO->DrawVBO(channels, 0, cloth->GetSimulationIndexCount(), kPrimitiveTriangles, 0,
                   cloth->GetRenderVertexCount());
}

void ClothRenderer::UpdateClothVBOImmediate(uint32_t requested)
{
    InteractiveCloth& cloth = *GetCloth();
    const dynamic_array<Vector3f>& positions = cloth.GetRenderPositions();
    const dynamic_array<Vector3f>& normals = cloth.GetRenderNormals();
    dynamic_array<ColorRGBA32>& colors = cloth.GetColors();
    const size_t count = positions.size();
    // Brings the colour array to the vertex count, with opaque white for added entries, so the
    // colour channel can be counted as available without a test.
    if (colors.size() != count)
        colors.resize_initialized(count, ColorRGBA32(255, 255, 255, 255));
    uint32_t available = (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) | (1u << kShaderChannelColor);
    // An optional array is offered only when it has one entry per vertex; the copy loop indexes it
    // by vertex and would read past the end of a shorter one.
    if (cloth.GetUVs().size() == count)
        available |= 1u << kShaderChannelTexCoord0;
    if (cloth.GetUV2s().size() == count)
        available |= 1u << kShaderChannelTexCoord1;
    if (cloth.GetTangents().size() == count)
        available |= 1u << kShaderChannelTangent;
    m_MissingChannels = requested & ~available;
    const uint32_t upload = requested & available;

    VertexBufferData layout;
    uint32_t offset = 0;
    // Offsets are handed out in ascending channel order, with no gaps for channels left out.
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((upload & (1u << channel)) == 0)
            continue;
        ChannelInfo& info = layout.channels[channel];
        info.stream = 0;
        info.offset = static_cast<uint8_t>(offset);
        info.format = static_cast<uint8_t>(VBO::GetDefaultChannelFormat(channel));
        info.dimension = static_cast<uint8_t>(VBO::GetDefaultChannelDimension(channel));
        offset += static_cast<uint32_t>(VBO::GetDefaultChannelByteSize(channel));
    }
    const uint32_t vertexCount = cloth.GetRenderVertexCount();
    layout.streams[0].channelMask = upload;
    layout.streams[0].stride = static_cast<uint8_t>(offset);
    layout.vertexCount = vertexCount;
    m_VBO->SetVertexStreamMode(0, kStreamModeAccessible);
    m_VBO->UpdateVertexData(layout);
    VertexStreamData mapped;
    if (upload != 0 && m_VBO->MapVertexStream(mapped, 0))
    {
        uint8_t* out = mapped.buffer;
        for (uint32_t v = 0; v < vertexCount; ++v)
        {
            // Appends one attribute and advances the shared write position. The calls below must
            // keep the channel order and byte sizes of the layout: position, normal and colour
            // take 12 + 12 + 4 = 28 bytes, which has to equal the stride.
            auto put = [&out](const void* data, size_t bytes) {
                std::memcpy(out, data, bytes);
                out += bytes;
            };
            if (upload & (1u << kShaderChannelVertex))
                put(&positions[v], sizeof(Vector3f));
            if (upload & (1u << kShaderChannelNormal))
                put(&normals[v], sizeof(Vector3f));
            if (upload & (1u << kShaderChannelColor))
                put(&colors[v], sizeof(ColorRGBA32));
            if (upload & (1u << kShaderChannelTexCoord0))
                put(&cloth.GetUVs()[v], sizeof(Vector2f));
            if (upload & (1u << kShaderChannelTexCoord1))
                put(&cloth.GetUV2s()[v], sizeof(Vector2f));
            if (upload & (1u << kShaderChannelTangent))
                put(&cloth.GetTangents()[v], sizeof(Vector4f));
        }
        m_VBO->UnmapVertexStream(0);
    }
    // Indices are sent with each refill, even when there was no vertex channel to copy.
    IndexBufferData indices;
    indices.indices = cloth.GetRenderIndices().data();
    indices.count = static_cast<int>(cloth.GetRenderIndexCount());
    m_VBO->UpdateIndexData(indices);
    m_UploadedChannels = upload;
}

void ClothRenderer::RendererBecameVisible()
{
    Super::RendererBecameVisible();
    // Only a suspension made by this renderer is lifted. The pause option is not consulted, so
    // turning it off while the cloth is hidden cannot leave the cloth suspended.
    if (!m_PausedWhileInvisible)
        return;
    m_PausedWhileInvisible = false;
    if (InteractiveCloth* cloth = GetCloth())
        cloth->SetSuspended(false);
}

void ClothRenderer::RendererBecameInvisible()
{
    Super::RendererBecameInvisible();
    if (!m_PauseWhenNotVisible || m_PausedWhileInvisible)
        return;
    InteractiveCloth* cloth = GetCloth();
    if (cloth == nullptr)
        return;
    // Set only once a cloth is found. SetSuspended works on a count, so each true needs exactly
    // one matching false.
    m_PausedWhileInvisible = true;
    cloth->SetSuspended(true);
}
