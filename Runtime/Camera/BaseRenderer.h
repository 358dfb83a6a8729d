#pragma once
// What the render loops and batching know of every renderer: its type, the particle render mode,
// and its two ways of drawing (one sub-mesh with the current matrix; a run of queued instances of
// its type at once). A BaseRenderer is part of its Renderer component.
#include <cstddef> // size_t
#include <cstdint>

#include "Runtime/Math/Matrix4x4.h"

class BaseRenderer;
class ChannelAssigns;

enum RendererType
{
    kRendererUnknown = 0,
    kRendererMesh = 1,
    kRendererSkinnedMesh = 2,
    kRendererCloth = 3,
    kRendererSprite = 4,
    kRendererLegacyParticle = 5,
    kRendererTrail = 6,
    kRendererLine = 7,
    kRendererParticleSystem = 8,
    kRendererOneFrameMesh = 9,
};

// One queued draw of a batch: the world matrix, the renderer, the sub-mesh and the transform type.
struct BatchInstanceData
{
    Matrix4x4f xform;
    BaseRenderer* renderer = nullptr;
    int subsetIndex = 0;
    int xformType = 0;
};

class BaseRenderer
{
public:
    explicit BaseRenderer(RendererType type) : m_RendererType(static_cast<uint8_t>(type)) {}
    BaseRenderer(const BaseRenderer&) = delete;
    BaseRenderer& operator=(const BaseRenderer&) = delete;
    virtual ~BaseRenderer() = default;

    RendererType GetRendererType() const { return static_cast<RendererType>(m_RendererType); }
    // Particle-system renderers: how their particles are drawn (4, meshes, is never batched).
    int GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int mode) { m_RenderMode = mode; }

    // Draws one sub-mesh with the device's current world matrix. Renderers whose area draws
    // nothing yet draw nothing.
    virtual void Render(int subsetIndex, const ChannelAssigns& channels)
    {
        (void)subsetIndex;
        (void)channels;
    }
    // Draws a run of instances of this renderer's type (this renderer is the first), with one
    // channel assignment. The base draws them one by one.
    virtual void RenderBatch(const BatchInstanceData* instances, size_t count, const ChannelAssigns& channels);

protected:
    uint8_t m_RendererType;
    int m_RenderMode = 0;
};

// Makes the matrix the device's world matrix, with its transform type (normalization and mirror).
void SetupObjectMatrix(const Matrix4x4f& matrix, int transformType);

// Draws each instance alone: its matrix, then its renderer's Render.
void RenderInstancesOneByOne(const BatchInstanceData* instances, size_t count, const ChannelAssigns& channels);
