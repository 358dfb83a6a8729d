/*
 * Draws a tinted sprite by copying its stored triangles into dynamic vertex memory, alone through
 * Render or in runs through RenderMultiple. A change of sprite or a load marks the bounds dirty
 * and writes the texture into the renderer's property block, which both draw paths later hand to
 * the device. Both paths get their counts from GetGeometrySize, so a missing sprite and one
 * without indices count as zero and draw nothing. The default material is shared by the class: it
 * is fetched once graphics are ready and given to renderers in SmartReset.
 */
#include "Runtime/Filters/Mesh/SpriteRenderer.h"

#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Filters/Mesh/SpriteRendererAnimationBinding.h"
#include "Runtime/GfxDevice/BatchedGeometry.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/ColorSpaceConversion.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Shaders/VBO.h"

IMPLEMENT_CLASS_HAS_INIT(SpriteRenderer)
IMPLEMENT_OBJECT_SERIALIZE(SpriteRenderer)

namespace
{
// The built-in material new sprite renderers get ("Sprites-Default.mat", resource class 21).
PPtr<Material> gDefaultSpriteMaterial;

// Runs as a graphics start-up callback and also directly from the test reset.
void FetchDefaultSpriteMaterial()
{
    gDefaultSpriteMaterial = GetBuiltinResourceManager().GetResource<Material>("Sprites-Default.mat");
}

// These channels are written whatever the pass asks for; the optional ones below are added only on
// request.
const uint32_t kSpriteAlwaysChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
const uint32_t kSpriteOptionalChannels = (1u << kShaderChannelNormal) | (1u << kShaderChannelTangent);

SpriteRenderer& RendererOf(const BatchInstanceData& instance)
{
    // The cast is unchecked, so a run may hold nothing but sprite renderers.
    return *static_cast<SpriteRenderer*>(instance.renderer);
}
} // namespace

uint32_t CalculateSpriteChannelMask(const ChannelAssigns& channels)
{
    // A source map of 0x13 keeps only 0x02 of the optional bits, and adding 0x0D gives 0x0F.
    return (channels.GetSourceMap() & kSpriteOptionalChannels) | kSpriteAlwaysChannels;
}

SpriteRenderer::SpriteRenderer(MemLabelId label, ObjectCreationMode mode) : Super(label, mode, kRendererSprite)
{
    // A new sprite renderer starts with shadows off in both directions.
    m_CastShadows = false;
    m_ReceiveShadows = false;
}

SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::InitializeClass()
{
    // The material can't be fetched here, as class set-up may come before graphics start; the
    // callback delays it until then.
    GlobalCallbacks::Get().initializedEngineGraphics.Register(&FetchDefaultSpriteMaterial);
    InitializeSpriteRendererAnimationBindingInterface();
}

void SpriteRenderer::CleanupClass()
{
    // Undoes InitializeClass, so that no callback refills the reference after it has been cleared.
    GlobalCallbacks::Get().initializedEngineGraphics.Unregister(&FetchDefaultSpriteMaterial);
    gDefaultSpriteMaterial = PPtr<Material>();
    CleanupSpriteRendererAnimationBindingInterface();
}

Material* SpriteRenderer::GetDefaultSpriteMaterial()
{
    return gDefaultSpriteMaterial;
}

void SpriteRenderer::ResetDefaultSpriteMaterialForTests(bool fetch)
{
    // Clearing first means that a call with fetch false leaves the default null.
    gDefaultSpriteMaterial = PPtr<Material>();
    if (fetch)
        FetchDefaultSpriteMaterial();
}

template <class TransferFunction> void SpriteRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Sprite, "m_Sprite");
    // A remap pass deals only with object references, and the colour holds none.
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Color, "m_Color");
    transfer.Align();
}

void SpriteRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Loading writes m_Sprite directly and bypasses SetSprite, so the two steps that follow a
    // sprite change are repeated here.
    BoundsChanged();
    SetupMaterialProperties();
}

void SpriteRenderer::SmartReset()
{
    Super::SmartReset();
    // The slot must exist before material 0 is set. Before graphics start the reference assigned
    // here is still null.
    SetMaterialCount(1);
    SetMaterial(gDefaultSpriteMaterial, 0);
}

void SpriteRenderer::SetSprite(PPtr<Sprite> sprite)
{
    if (sprite == m_Sprite)
        return;
    m_Sprite = sprite;
    BoundsChanged();
    SetupMaterialProperties();
}

void SpriteRenderer::SetupMaterialProperties()
{
    Sprite* sprite = m_Sprite;
    // Without a sprite the block keeps its former contents; that has no effect on drawing, because
    // the geometry size is then zero.
    if (sprite == nullptr)
        return;
    const Texture2D* texture = sprite->GetRenderDataForPlayMode().texture;
    SetupMaterialPropertyBlock(GetPropertyBlockRememberToUpdateHash(), texture);
    // The hash is computed from the block, so it has to come after the new texture has been
    // written.
    ComputeCustomPropertiesHash();
}

void SpriteRenderer::SetupMaterialPropertyBlock(MaterialPropertyBlock& block, const Texture2D* texture)
{
    // The names are function statics, built once on the first call and reused by later ones.
    static const Fennic::FastPropertyName mainTex("_MainTex");
    static const Fennic::FastPropertyName texelSize("_MainTex_TexelSize");
    if (texture == nullptr)
    {
        // An empty texture id and a zero vector replace the old values, so the block doesn't go on
        // naming the previous texture.
        block.ReplacePropertyTexture(mainTex, kTexDim2D, TextureID());
        block.ReplacePropertyVector(texelSize, Vector4f(0, 0, 0, 0));
        return;
    }
    block.ReplacePropertyTexture(mainTex, kTexDim2D, texture->GetUnscaledTextureID());
    // The vector holds the texel size in x and y and the texture's data width and height in z and
    // w.
    block.ReplacePropertyVector(texelSize, Vector4f(texture->GetTexelSizeX(), texture->GetTexelSizeY(),
                                                    float(texture->GetDataWidth()), float(texture->GetDataHeight())));
}

const SpriteRenderData* SpriteRenderer::GetDrawnRenderData()
{
    Sprite* sprite = m_Sprite;
    if (sprite == nullptr)
        return nullptr;
    const SpriteRenderData& rd = sprite->GetRenderDataForPlayMode();
    // Treating an empty index list like a missing sprite leaves callers a single null test.
    return rd.indices.empty() ? nullptr : &rd;
}

void SpriteRenderer::GetGeometrySize(unsigned& indexCount, unsigned& vertexCount)
{
    const SpriteRenderData* rd = GetDrawnRenderData();
    indexCount = rd != nullptr ? unsigned(rd->indices.size()) : 0;
    vertexCount = rd != nullptr ? unsigned(rd->vertices.size()) : 0;
}

void SpriteRenderer::GetGeometry(const SpriteVertex*& vertices, const uint16_t*& indices)
{
    // Both pointers are null when there is nothing to draw, so callers check the index count
    // first. They point into the sprite's own render data and are not copies.
    const SpriteRenderData* rd = GetDrawnRenderData();
    vertices = rd != nullptr ? rd->vertices.data() : nullptr;
    indices = rd != nullptr ? rd->indices.data() : nullptr;
}

void SpriteRenderer::UpdateLocalAABB()
{
    Sprite* sprite = m_Sprite;
    // Without a sprite the box has no size and sits at the local origin.
    m_TransformInfo.localAABB =
        sprite != nullptr ? sprite->GetBounds(Vector2f(0, 0)) : AABB(Vector3f::zero, Vector3f::zero);
}

void SpriteRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    if (m_TransformDirty)
    {
        // Both scale bits are cleared and the non-uniform one is set, so even an unscaled object
        // is reported as non-uniformly scaled. Other bits of the type pass through unchanged.
        const int type = static_cast<int>(GetTransform().CalculateTransformMatrix(info.worldMatrix));
        const int uniform = static_cast<int>(TransformType::UniformScale);
        const int nonUniform = static_cast<int>(TransformType::NonUniformScale);
        // Sprites are drawn with the whole matrix: the scale is never taken out.
        info.transformType = (type & ~(uniform | nonUniform)) | nonUniform;
        info.invScale = 1.0F;
    }
    if (m_BoundsDirty)
        UpdateLocalAABB();
    // Recomputed on each call, since either the matrix or the local box may have changed above.
    TransformAABBSlow(info.localAABB, info.worldMatrix, info.worldAABB);
}

ColorRGBA32 SpriteRenderer::GetDrawColor() const
{
    // The colour space conversion works on the float colour, before it is packed into ColorRGBA32.
    return ColorRGBA32(GammaToActiveColorSpace(m_Color));
}

void SpriteRenderer::Render(int, const ChannelAssigns& channels)
{
    unsigned indexCount = 0, vertexCount = 0;
    GetGeometrySize(indexCount, vertexCount);
    if (indexCount == 0)
        return;
    const SpriteVertex* vertices = nullptr;
    const uint16_t* indices = nullptr;
    GetGeometry(vertices, indices);
    const uint32_t mask = CalculateSpriteChannelMask(channels);
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertexOut = nullptr;
    void* indexOut = nullptr;
    // If the buffer can't supply a chunk, this draw is skipped.
    if (!vbo.GetChunk(mask, vertexCount, indexCount, DynamicVBO::kChunkTriangles, &vertexOut, &indexOut))
        return;
    // The device's world matrix already holds the object's.
    TransformSprite(static_cast<uint8_t*>(vertexOut), static_cast<uint16_t*>(indexOut), mask, Matrix4x4f::identity,
                    vertices, vertexCount, indices, indexCount, GetDrawColor(), 0);
    // The chunk is filled first, then released with the counts really written, and only then
    // drawn.
    vbo.ReleaseChunk(vertexCount, indexCount);
    if (const MaterialPropertyBlock* properties = GetCustomProperties())
        device.SetMaterialProperties(*properties);
    vbo.DrawChunk(channels);
}

// Splits the instances into consecutive runs of at most kMaxBatchIndices indices, keeping their
// order. With 1200, 800 and 600 indices the first two make 2000; the third would make 2600, so the
// first two are drawn and a new run starts at the third. Vertices are summed for the batch but
// don't limit it.
void SpriteRenderer::RenderMultiple(const BatchInstanceData* instances, size_t count, const ChannelAssigns& channels)
{
    size_t runStart = 0, indexTotal = 0, vertexTotal = 0;
    size_t i = 0;
    while (i < count)
    {
        SpriteRenderer& renderer = RendererOf(instances[i]);
        unsigned indices = 0, vertices = 0;
        renderer.GetGeometrySize(indices, vertices);
        if (static_cast<Sprite*>(renderer.m_Sprite) == nullptr)
        {
            ++i; // stays inside the run; the batch skips it again
            continue;
        }
        // A total of exactly 2048 still fits.
        if (indexTotal + indices <= kMaxBatchIndices)
        {
            indexTotal += indices;
            vertexTotal += vertices;
            ++i;
            continue;
        }
        // Nothing countable is waiting, so this sprite alone exceeds the limit. Instances skipped
        // since runStart have no indices and can be dropped from the run.
        if (indexTotal == 0)
        {
            // Too large for any batch: drawn alone, and a new run starts after it.
            RenderBatch(instances + i, 1, indices, vertices, channels);
            runStart = ++i;
            continue;
        }
        // The index i is not advanced: the same instance is looked at again with zero totals, and
        // then either opens the new run or is drawn alone.
        RenderBatch(instances + runStart, i - runStart, indexTotal, vertexTotal, channels);
        runStart = i;
        indexTotal = vertexTotal = 0;
    }
    // Draws the last run, which the loop leaves open. A zero total means that it holds nothing to
    // draw.
    if (indexTotal != 0)
        RenderBatch(instances + runStart, count - runStart, indexTotal, vertexTotal, channels);
}

// Draws one run as a single dynamic batch. The totals must cover the geometry of the instances
// passed, because the batch space is requested from them before any sprite is added.
void SpriteRenderer::RenderBatch(const BatchInstanceData* instances, size_t count, size_t indexTotal,
                                 size_t vertexTotal, const ChannelAssigns& channels)
{
    // Instance 0 is read below, so an empty run has to leave here.
    if (count == 0)
        return;
    GfxDevice& device = GetGfxDevice();
    // One block for the whole run: the first instance's.
    if (const MaterialPropertyBlock* properties = RendererOf(instances[0]).GetCustomProperties())
        device.SetMaterialProperties(*properties);
    const uint32_t mask = CalculateSpriteChannelMask(channels);
    // The fence number is taken before the batch and the fence inserted after it, so the number
    // stored in each sprite refers to a point behind the draw that uses its vertices.
    const unsigned fence = device.GetNextCPUFence();
    if (!device.BeginDynamicBatching(channels, mask, vertexTotal, indexTotal, kPrimitiveTriangles))
        return;
    for (size_t i = 0; i < count; ++i)
    {
        SpriteRenderer& renderer = RendererOf(instances[i]);
        unsigned indexCount = 0, vertexCount = 0;
        renderer.GetGeometrySize(indexCount, vertexCount);
        // Skipped instances added nothing to the totals in RenderMultiple either, so the space
        // requested still matches.
        if (indexCount == 0)
            continue;
        Sprite* sprite = renderer.m_Sprite;
        sprite->SetRenderFence(fence);
        const SpriteRenderData& rd = sprite->GetRenderDataForPlayMode();
        // Each sprite brings its own matrix and colour, which lets differently placed and tinted
        // sprites share the batch.
        device.DynamicBatchSprite(&instances[i].xform, rd.vertices.data(), vertexCount, rd.indices.data(), indexCount,
                                  renderer.GetDrawColor());
    }
    // Matches the inverse scale of 1 that UpdateTransformInfo stores for sprites.
    device.SetInverseScale(1.0F);
    device.EndDynamicBatching(TransformType::NoScale);
    device.InsertCPUFence();
}
