/*
 * Registers the particle classes, the wind zone and the particle system renderer with the class
 * system, and passes the renderer's batches on to RenderInstancesOneByOne with instances and
 * channels unchanged.
 */
#include "Runtime/Graphics/ParticleSystem/PlaceholderClasses.h"

IMPLEMENT_CLASS(ParticleAnimator)
IMPLEMENT_CLASS(WorldParticleCollider)
IMPLEMENT_ABSTRACT_CLASS(ParticleEmitter)
IMPLEMENT_CLASS(EllipsoidParticleEmitter)
IMPLEMENT_CLASS(ParticleRenderer)
IMPLEMENT_CLASS(MeshParticleEmitter)
IMPLEMENT_CLASS(WindZone)
IMPLEMENT_CLASS(ParticleSystemRenderer)

void ParticleSystemRenderer::RenderMultiple(const BatchInstanceData* instances, size_t count,
                                            const ChannelAssigns& channels)
{
    RenderInstancesOneByOne(instances, count, channels);
}
