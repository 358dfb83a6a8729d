#pragma once
// The renderer that draws one Sprite tinted by one colour in the plane of its object (class 212,
// renderer kind 4). It streams the sprite's stored triangles into the device's dynamic vertex
// buffer at every draw, alone or, when the batch collector hands it several sprite renderers
// sharing a pass, as dynamic batches of up to 2048 indices. The sprite's texture reaches the
// shader through the renderer's property block ("_MainTex"). Animation curves on "m_Sprite" switch
// the sprite through SpriteRendererAnimationBinding.
#include <cstdint>

#include "Runtime/Filters/Renderer.h"
#include "Runtime/Math/Color.h"

class ChannelAssigns;
class Material;
class MaterialPropertyBlock;
class Sprite;
class Texture2D;
struct SpriteRenderData;
struct SpriteVertex;

// The pass's channel mask restricted to normal and tangent (0x22), plus position, colour and the
// first texture coordinate (0x0D) always.
uint32_t CalculateSpriteChannelMask(const ChannelAssigns& channels);

class SpriteRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(SpriteRenderer, Renderer)
    DECLARE_OBJECT_SERIALIZE()

public:
    // A run of batched sprites stays within this many indices.
    static constexpr unsigned kMaxBatchIndices = 2048;

    SpriteRenderer(MemLabelId label, ObjectCreationMode mode);
    ~SpriteRenderer() override;

    static void InitializeClass();
    static void CleanupClass();
    // The default sprite material as the class holds it (null before graphics start or when the
    // built-in resources lack it).
    static Material* GetDefaultSpriteMaterial();
    // Fetches the default material again from the built-in resources, or clears it (tests).
    static void ResetDefaultSpriteMaterialForTests(bool fetch);

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void SmartReset() override;
    void UpdateTransformInfo() override;
    void UpdateLocalAABB() override;

    PPtr<Sprite> GetSprite() const { return m_Sprite; }
    // No effect when unchanged; else bounds and property block follow the new sprite.
    void SetSprite(PPtr<Sprite> sprite);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color) { m_Color = color; }

    void SetupMaterialProperties();
    static void SetupMaterialPropertyBlock(MaterialPropertyBlock& block, const Texture2D* texture);
    void GetGeometrySize(unsigned& indexCount, unsigned& vertexCount);
    void GetGeometry(const SpriteVertex*& vertices, const uint16_t*& indices);

    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    void RenderBatch(const BatchInstanceData* instances, size_t count, const ChannelAssigns& channels) override
    {
        SpriteRenderer::RenderMultiple(instances, count, channels);
    }
    static void RenderMultiple(const BatchInstanceData* instances, size_t count, const ChannelAssigns& channels);
    static void RenderBatch(const BatchInstanceData* instances, size_t count, size_t indexTotal, size_t vertexTotal,
                            const ChannelAssigns& channels);

    // m_Color in the active colour space, as the vertices carry it.
    ColorRGBA32 GetDrawColor() const;

private:
    // The sprite's render data when it resolves and has triangles, else null.
    const SpriteRenderData* GetDrawnRenderData();

    PPtr<Sprite> m_Sprite;
    ColorRGBAf m_Color = ColorRGBAf(1, 1, 1, 1);
};

void RegisterClass_SpriteRenderer();
