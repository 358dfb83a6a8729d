/*
 * Fills in one-frame renderers and keeps the lists that own them. Initialize fixes a renderer's
 * placement, material and flags. Add then stores its node and a copy of its world box at the same
 * index, so the bounds need to be set beforehand. Clear deletes renderers, and their destructors
 * unlink them from the asset's users list.
 */
#include "Runtime/Camera/IntermediateRenderer.h"

IntermediateRenderer::~IntermediateRenderer()
{
    m_IsVisibleInScene = false;
    GetNode().RemoveFromList();
}

void IntermediateRenderer::Initialize(const Matrix4x4f& matrix, const AABB& localBounds, PPtr<Material> material,
                                      int layer, bool castShadows, bool receiveShadows)
{
    m_Material = material;
    // GetLayerMask shifts 1u by this value, and a shift by a negative count or by 32 and more is
    // undefined.
    m_Layer = layer >= 0 && layer <= 31 ? layer : 0;
    m_CastShadows = castShadows;
    m_ReceiveShadows = receiveShadows;
    TransformInfo& info = m_TransformInfo;
    info.worldMatrix = matrix;
    float uniformScale = 1.0F;
    info.transformType = static_cast<int>(ComputeTransformType(matrix, uniformScale, 0.00001F));
    info.invScale = 1.0F / uniformScale;
    info.localAABB = localBounds;
    TransformAABB(localBounds, matrix, info.worldAABB);
    RendererBecameVisible();
    ClearDirtyFlags();
}

void IntermediateRenderer::OnAssetNotify(IntermediateNotify notify)
{
    if (notify == kImNotifyAssetDeleted)
        OnAssetDeleted();
    else
        OnAssetBoundsChanged();
}

void IntermediateRenderer::SetCustomProperties(MaterialPropertyBlock* block)
{
    m_CustomProperties = block;
    ComputeCustomPropertiesHash();
}

void IntermediateRenderers::Add(IntermediateRenderer* renderer, int layer)
{
    SceneNode node;
    node.renderer = renderer;
    node.layer = layer;
    m_SceneNodes.push_back(node);
    AABB box;
    renderer->GetWorldAABB(box);
    m_BoundingBoxes.push_back(box);
}

void IntermediateRenderers::Clear(size_t keep)
{
    const size_t count = m_SceneNodes.size();
    // Without this return a larger keep would grow both arrays with uninitialized entries.
    if (keep >= count)
        return;
    for (size_t i = keep; i < count; ++i)
        delete static_cast<IntermediateRenderer*>(m_SceneNodes[i].renderer);
    m_SceneNodes.resize_uninitialized(keep);
    m_BoundingBoxes.resize_uninitialized(keep);
}
