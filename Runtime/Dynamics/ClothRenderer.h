#pragma once
// Draws the interactive cloth of its own game object. The cloth's vertices are already in world
// space, so it draws them with an identity world matrix from a dynamic vertex buffer that it
// refills only when the kit produced a new step or the requested vertex channels change. It
// suspends the cloth while no camera sees it.
#include <cstdint>

#include "Runtime/Filters/Renderer.h"
#include "Runtime/Geometry/AABB.h"

class VBO;
class InteractiveCloth;

class ClothRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(ClothRenderer, Renderer)
    DECLARE_OBJECT_SERIALIZE()

public:
    ClothRenderer(MemLabelId label, ObjectCreationMode mode);
    ~ClothRenderer() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    void UpdateTransformInfo() override;
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;

    // A new vertex buffer: stream 0 dynamic, dynamic indices, nothing uploaded yet.
    void ReloadVBOToGfxDevice();
    // Takes over the cloth's new step and refreshes the bounds.
    void UpdateClothVerticesFromPhysics();
    // Refills the buffer with the requested channels that the cloth has.
    void UpdateClothVBOImmediate(uint32_t requestedChannels);

    bool GetPauseWhenNotVisible() const { return m_PauseWhenNotVisible; }
    void SetPauseWhenNotVisible(bool pause) { m_PauseWhenNotVisible = pause; }
    uint32_t GetUploadedChannels() const { return m_UploadedChannels; }
    uint32_t GetMissingChannels() const { return m_MissingChannels; }
    const AABB& GetClothBounds() const { return m_ClothBounds; }
    VBO* GetVBO() const { return m_VBO; }

private:
    InteractiveCloth* GetCloth() const;
    void UpdateAABB();

    VBO* m_VBO = nullptr;
    uint32_t m_UploadedChannels = 0;
    uint32_t m_MissingChannels = 0;
    AABB m_ClothBounds{Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f)};
    bool m_PauseWhenNotVisible = true;
    bool m_PausedWhileInvisible = false;
    bool m_BoundsDirty = true;
};

void RegisterClass_ClothRenderer();
