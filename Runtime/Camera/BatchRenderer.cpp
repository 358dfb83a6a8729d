/*
 * Collects consecutive draws that can go out together and submits them as one run. Add flushes
 * when the channel assignment or renderer type changes, then queues the draw or issues it at once;
 * Flush sends what is queued and forgets the active pair. Queued renderers and the channel
 * assignment are held by pointer and must stay alive until then.
 */
#include "Runtime/Camera/BatchRenderer.h"

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"

namespace
{
const size_t kReservedInstances = 128;
// Particle systems drawing their particles as meshes draw alone.
const int kParticleRenderModeMesh = 4;

bool IsBatchable(const BaseRenderer& renderer)
{
    switch (renderer.GetRendererType())
    {
        case kRendererMesh:
        case kRendererSprite: return true;
        case kRendererParticleSystem: return renderer.GetRenderMode() != kParticleRenderModeMesh;
        default: return false;
    }
}
} // namespace

BatchRenderer::BatchRenderer() : m_BatchInstances(kMemTempAlloc)
{
    m_BatchInstances.reserve(kReservedInstances);
}

void BatchRenderer::Add(BaseRenderer* renderer, int subsetIndex, const ChannelAssigns* channels,
                        const Matrix4x4f& xform, int transformType)
{
    const int type = renderer->GetRendererType();
    // Runs are told apart by the assignment's address, not its contents.
    if (channels != m_ActiveChannels || type != m_ActiveType)
        Flush();
    // Set after Flush, which still needs the old assignment for the queued run and then resets
    // both members.
    m_ActiveChannels = channels;
    m_ActiveType = type;

    const GfxDevice& device = GetGfxDevice();
    // All instances of a run share the assignment, which must supply vertex positions, and the
    // device must not need positions or normals for texture coordinate generation.
    const bool queueable = !device.IsPositionRequiredForTexGen() && !device.IsNormalRequiredForTexGen() &&
                           (channels->GetSourceMap() & (1u << kShaderChannelVertex)) != 0 && IsBatchable(*renderer);
    if (!queueable)
    {
        SetupObjectMatrix(xform, transformType);
        renderer->Render(subsetIndex, *channels);
        return;
    }
    BatchInstanceData& instance = m_BatchInstances.emplace_back();
    instance.xform = xform;
    instance.renderer = renderer;
    instance.subsetIndex = subsetIndex;
    instance.xformType = transformType;
}

void BatchRenderer::Flush()
{
    const size_t count = m_BatchInstances.size();
    // A single instance skips the batch path; an empty queue draws nothing.
    if (count == 1)
    {
        const BatchInstanceData& instance = m_BatchInstances[0];
        SetupObjectMatrix(instance.xform, instance.xformType);
        instance.renderer->Render(instance.subsetIndex, *m_ActiveChannels);
    }
    else if (count > 1)
        m_BatchInstances[0].renderer->RenderBatch(m_BatchInstances.data(), count, *m_ActiveChannels);
    m_BatchInstances.clear();
    m_ActiveChannels = nullptr;
    m_ActiveType = kRendererUnknown;
}
