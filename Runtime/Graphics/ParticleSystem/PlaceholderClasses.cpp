#include "Runtime/Graphics/ParticleSystem/PlaceholderClasses.h"

IMPLEMENT_CLASS(ParticleAnimator)
IMPLEMENT_CLASS(WorldParticleCollider)
IMPLEMENT_ABSTRACT_CLASS(ParticleEmitter)
IMPLEMENT_CLASS(ParticleSystem)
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

namespace
{
std::vector<ParticleSystem::RecordedCall>& Recorded()
{
    static std::vector<ParticleSystem::RecordedCall> calls;
    return calls;
}
} // namespace

void ParticleSystem::Play(bool autoPrewarm)
{
    (void)autoPrewarm; // nothing to prewarm until particles simulate
    if (!IsActive())
        return;
    m_Playing = true;
    Recorded().push_back({GetInstanceID(), true});
}

void ParticleSystem::Stop()
{
    m_Playing = false;
    Recorded().push_back({GetInstanceID(), false});
}

const std::vector<ParticleSystem::RecordedCall>& ParticleSystem::GetRecordedCalls()
{
    return Recorded();
}

void ParticleSystem::ClearRecordedCalls()
{
    Recorded().clear();
}
