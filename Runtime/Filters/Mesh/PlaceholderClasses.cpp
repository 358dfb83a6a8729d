/*
 * Implements registration for three renderer kinds and forwards a run of sprite instances to
 * one-by-one drawing.
 */
#include "Runtime/Filters/Mesh/PlaceholderClasses.h"

IMPLEMENT_CLASS(TrailRenderer)
IMPLEMENT_CLASS(LineRenderer)
IMPLEMENT_CLASS(SpriteRenderer)

void SpriteRenderer::RenderMultiple(const BatchInstanceData* instances, size_t count, const ChannelAssigns& channels)
{
    RenderInstancesOneByOne(instances, count, channels);
}
