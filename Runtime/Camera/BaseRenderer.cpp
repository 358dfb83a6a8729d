/*
 * Supplies the shared part of every drawable: cached placement refreshed on demand, the checked
 * lightmap index, and the per-renderer property overrides with their hash. Placement is pulled,
 * not pushed: changes only raise dirty flags, and the next query updates the cache. Drawing a
 * batch falls back to one matrix set-up and one Render call per instance.
 */
#include "Runtime/Camera/BaseRenderer.h"

#include <algorithm> // std::find

#include "External/MurmurHash/MurmurHash2.h"
#include "External/fennic/Library/intshader.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Utilities/LogAssert.h"

Material* BaseRenderer::ResolveMaterial(int slot) const
{
    return GetMaterial(slot).Resolve();
}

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
    // Either flag refreshes the whole cache. UpdateTransformInfo leaves the flags alone, so they
    // are cleared here; otherwise each query would update again.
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
    // -1 is the normal way to say none and is stored silently; 256 or -2 also end as none, but
    // with an error.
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
    // The length is in bytes: a block holding 6 floats hashes 24 bytes.
    m_CustomPropertiesHash =
        MurmurHash2A(m_CustomProperties->GetBufferBegin(),
                     static_cast<int>(m_CustomProperties->GetBufferCount() * sizeof(float)), kCustomPropertiesHashSeed);
}

void BaseRenderer::ApplyCustomProperties(Material& material, Shader* shader, int subShaderIndex) const
{
    (void)subShaderIndex;
    if (m_CustomProperties == nullptr || shader == nullptr)
        return;
    const Fennic::IntShader* parsed = shader->GetShaderLabShader();
    if (parsed == nullptr)
        return;
    const std::vector<int>& stateProperties = parsed->GetPropsAffectingStateBlocks();
    if (stateProperties.empty())
        return;
    const float* values = m_CustomProperties->GetBufferBegin();
    for (const MaterialPropertyBlock::Property* p = m_CustomProperties->GetPropertiesBegin();
         p != m_CustomProperties->GetPropertiesEnd(); ++p)
    {
        // Textures, and properties the shader's state blocks do not read, leave the material
        // unchanged.
        if (p->texDim != 0 ||
            std::find(stateProperties.begin(), stateProperties.end(), p->name) == stateProperties.end())
            continue;
        Fennic::FastPropertyName name;
        name.index = p->name;
        const float* v = values + p->offset;
        // The shape chooses the setter: 1x4 is a colour, 1x1 a float, 4x4 a matrix. Other shapes
        // are skipped.
        if (p->rows == 1 && p->cols == 4)
            material.SetColor(name, ColorRGBAf(v[0], v[1], v[2], v[3]));
        else if (p->rows == 1 && p->cols == 1)
            material.SetFloat(name, v[0]);
        else if (p->rows == 4 && p->cols == 4)
            material.SetMatrix(name, Matrix4x4f(v));
    }
}

void SetupObjectMatrix(const Matrix4x4f& matrix, int transformType)
{
    GetGfxDevice().SetWorldMatrixAndType(matrix.GetPtr(), static_cast<TransformType>(transformType));
}

void RenderInstancesOneByOne(const BatchInstanceData* instances, size_t count, const ChannelAssigns& channels)
{
    for (size_t i = 0; i < count; ++i)
    {
        // The matrix is device state that Render relies on, so it is set before each draw.
        SetupObjectMatrix(instances[i].xform, instances[i].xformType);
        instances[i].renderer->Render(instances[i].subsetIndex, channels);
    }
}
