#pragma once
// The render loops' queue of consecutive draws: instances that share a channel assignment (the
// same pointer) and a batchable renderer type are collected and handed to the type's
// multiple-instance draw at the next Flush; anything else is drawn at once. The render loops
// flush before they set a different pass or material and once more when the loop ends.
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Utilities/dynamic_array.h"

class BatchRenderer
{
public:
    BatchRenderer();
    BatchRenderer(const BatchRenderer&) = delete;
    BatchRenderer& operator=(const BatchRenderer&) = delete;

    void Add(BaseRenderer* renderer, int subsetIndex, const ChannelAssigns* channels, const Matrix4x4f& xform,
             int transformType);
    void Flush();

    size_t GetQueuedCount() const { return m_BatchInstances.size(); }

private:
    dynamic_array<BatchInstanceData> m_BatchInstances;
    const ChannelAssigns* m_ActiveChannels = nullptr;
    int m_ActiveType = kRendererUnknown;
};
