#include "Runtime/Camera/BaseRenderer.h"

#include "Runtime/GfxDevice/GfxDevice.h"

void BaseRenderer::RenderBatch(const BatchInstanceData* instances, size_t count, const ChannelAssigns& channels)
{
    RenderInstancesOneByOne(instances, count, channels);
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
