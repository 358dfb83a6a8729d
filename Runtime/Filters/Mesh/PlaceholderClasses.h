#pragma once
// Classes of this area that are registered under their class ids but carry no behaviour or
// stored data yet. Each is replaced by its real implementation when its area is built; the
// class id, name, superclass and abstract flag below are part of the file format and stay.
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/Camera/PlaceholderClasses.h"
#include "Runtime/Filters/Renderer.h"

class TrailRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(TrailRenderer, Renderer)

public:
    TrailRenderer(MemLabelId label, ObjectCreationMode mode) : Super(label, mode, kRendererTrail) {}
};

class LineRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(LineRenderer, Renderer)

public:
    LineRenderer(MemLabelId label, ObjectCreationMode mode) : Super(label, mode, kRendererLine) {}
};

class SpriteRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(SpriteRenderer, Renderer)

public:
    SpriteRenderer(MemLabelId label, ObjectCreationMode mode) : Super(label, mode, kRendererSprite) {}

    // Draws a run of this type's instances with one channel assignment. Until the mesh area is
    // built the instances are drawn one by one.
    static void RenderMultiple(const BatchInstanceData* instances, size_t count, const ChannelAssigns& channels);
    void RenderBatch(const BatchInstanceData* instances, size_t count, const ChannelAssigns& channels) override
    {
        SpriteRenderer::RenderMultiple(instances, count, channels);
    }
};

void RegisterClass_TrailRenderer();
void RegisterClass_LineRenderer();
void RegisterClass_SpriteRenderer();
