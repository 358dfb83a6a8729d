#include "Runtime/Filters/Mesh/PlaceholderClasses.h"

IMPLEMENT_CLASS(MeshFilter)
IMPLEMENT_CLASS(MeshRenderer)
IMPLEMENT_CLASS(TrailRenderer)
IMPLEMENT_CLASS(LineRenderer)
IMPLEMENT_CLASS(SkinnedMeshRenderer)
IMPLEMENT_CLASS(SpriteRenderer)

void MeshRenderer::RenderMultiple(const BatchInstanceData* instances, size_t count, const ChannelAssigns& channels)
{
    RenderInstancesOneByOne(instances, count, channels);
}

void SpriteRenderer::RenderMultiple(const BatchInstanceData* instances, size_t count, const ChannelAssigns& channels)
{
    RenderInstancesOneByOne(instances, count, channels);
}
