#include "Runtime/Camera/BaseRenderer.h"

#include "External/MurmurHash/MurmurHash2.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// The seed the render loops' batching keys agree on.
constexpr uint32_t kCustomPropertiesHashSeed = 0x9747b28c;
} // namespace

void BaseRenderer::RenderBatch(const BatchInstanceData* instances, size_t count, const ChannelAssigns& channels)
{
    RenderInstancesOneByOne(instances, count, channels);
}

const TransformInfo& BaseRenderer::GetTransformInfo()
{
    if (m_TransformDirty || m_BoundsDirty)
    {
        UpdateTransformInfo();
        ClearDirtyFlags();
    }
    return m_TransformInfo;
}

void BaseRenderer::GetWorldAABB(AABB& out)
{
    out = GetTransformInfo().worldAABB;
}

void BaseRenderer::SetLightmapIndexIntNoDirty(int index)
{
    if (index == -1)
    {
        m_LightmapIndex = kNoLightmap;
        return;
    }
    // Compared unsigned, so every other negative value is out of range too.
    if (static_cast<unsigned>(index) > 255u)
    {
        m_LightmapIndex = kNoLightmap;
        ErrorString("Lightmap index must be less than 256");
        return;
    }
    m_LightmapIndex = static_cast<uint8_t>(index);
}

void BaseRenderer::ComputeCustomPropertiesHash()
{
    if (m_CustomProperties == nullptr)
    {
        m_CustomPropertiesHash = 0;
        return;
    }
    m_CustomPropertiesHash =
        MurmurHash2A(m_CustomProperties->GetBufferBegin(),
                     static_cast<int>(m_CustomProperties->GetBufferCount() * sizeof(float)), kCustomPropertiesHashSeed);
}

void SetupObjectMatrix(const Matrix4x4f& matrix, int transformType)
{
    GetGfxDevice().SetWorldMatrixAndType(matrix.GetPtr(), static_cast<TransformType>(transformType));
}

void RenderInstancesOneByOne(const BatchInstanceData* instances, size_t count, const ChannelAssigns& channels)
{
    for (size_t i = 0; i < count; ++i)
    {
        SetupObjectMatrix(instances[i].xform, instances[i].xformType);
        instances[i].renderer->Render(instances[i].subsetIndex, channels);
    }
}
