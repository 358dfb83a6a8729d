// The canvases in the frame: their rect transforms driven to fill the screen or a camera's view,
// the script side's will-render event, world and camera canvases handed to cameras as one-frame
// renderers, and screen-overlay canvases drawn over the finished frame.
#include <cmath>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshIntermediateRenderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/DrawUtil.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/ColorSpaceConversion.h"
#include "Runtime/Math/FloatConversion.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/EngineScriptCall.h"
#include "Runtime/UI/RectTransform.h"
#include "External/fennic/Library/fennic.h"
#include "External/fennic/Library/intshader.h"
#include "External/fennic/Library/pass.h"
#include "External/fennic/Library/subshader.h"
#include "External/fennic/Library/properties.h"

namespace
{
Transform* TransformOf(const Component& c)
{
    GameObject* go = c.GetGameObjectPtr();
    return go != nullptr ? go->GetTransformPtr() : nullptr;
}

void SetGUIZTestMode(float mode)
{
    // The name is built once, on the first call. Without a global property sheet the call does
    // nothing.
    static const Fennic::FastPropertyName name("kesto_GUIZTestMode");
    if (Fennic::g_GlobalProperties != nullptr)
        Fennic::g_GlobalProperties->SetFloat(name, mode);
}

// How deep RenderOverlays is nested: the outermost call switches sRGB writing.
int gOverlayDepth = 0;
} // namespace

// ---- Canvas manager's frame steps -------------------------------------------------------------
namespace UI
{
// Passing false limits this step to the size and scale of camera canvases; moving them in front of
// the camera is left to AlignCanvasRectTransformWithCamera.
void CanvasManager::UpdateCanvasRectTransform()
{
    for (Canvas* c : m_Canvases)
        c->UpdateCanvasRectTransform(false);
}

void CanvasManager::AlignCanvasRectTransformWithCamera()
{
    for (Canvas* c : m_Canvases)
        if (c->GetRenderMode() == Canvas::kScreenSpaceCamera)
            c->AlignCanvasRectTransformWithCamera();
}

void CanvasManager::WillRenderCanvases()
{
    Canvas::WillRenderCanvases();
}

namespace
{
// Emits every listed canvas that `wanted` picks, with the camera `cameraFor` gives it, counting on.
template <class Wanted, class CameraFor>
void EmitListed(const std::vector<Canvas*>& listed, Wanted&& wanted, CameraFor&& cameraFor)
{
    SetGUIZTestMode(4.0F);
    // One counter runs through all the canvases emitted in a call, so slots of later canvases get
    // higher numbers than those of earlier ones. It starts again at 0 for the next call.
    int counter = 0;
    // By index, without a copy: emission changes no list, and a frame allocates nothing.
    for (size_t i = 0; i < listed.size(); ++i)
        if (wanted(*listed[i]))
            listed[i]->EmitWorldGeometry(cameraFor(*listed[i]), counter);
}
} // namespace

void CanvasManager::EmitWorldGeometry()
{
    EmitListed(
        m_Canvases, [](Canvas& c) { return c.GetRenderMode() == Canvas::kWorldSpace; },
        [](Canvas&) -> Camera* { return nullptr; });
}

void CanvasManager::EmitScreenSpaceCamerasGeometry()
{
    EmitListed(
        m_Canvases, [](Canvas& c) { return c.GetRenderMode() == Canvas::kScreenSpaceCamera; },
        [](Canvas& c) { return static_cast<Camera*>(c.GetCamera()); });
}

void CanvasManager::EmitGeometryForCamera(Camera& camera)
{
    EmitListed(
        m_Canvases,
        [&](Canvas& c) {
            const int mode = c.GetRenderMode();
            // World canvases go to whichever camera is given, while a camera canvas goes to its
            // own camera alone.
            return mode == Canvas::kWorldSpace || (mode == Canvas::kScreenSpaceCamera && c.GetCamera() == &camera);
        },
        [&](Canvas&) { return &camera; });
}

void CanvasManager::RenderOverlays()
{
    if (!IsGfxDevice())
        return;
    int viewport[4];
    RenderManager::GetWindowViewport(viewport);
    GfxDevice& device = GetGfxDevice();
    // The rectangle is adjusted in place, so this has to come before SetViewport reads it.
    FlipScreenRectIfNeeded(device, viewport);
    device.SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    SetGUIZTestMode(8.0F);
    for (size_t i = 0; i < m_Canvases.size(); ++i)
        if (m_Canvases[i]->GetRenderMode() == Canvas::kScreenSpaceOverlay)
            m_Canvases[i]->RenderOverlays();
}
} // namespace UI

// ---- Rect transforms of root canvases ---------------------------------------------------------
namespace
{
RectTransform* RectOf(Canvas& c)
{
    GameObject* go = c.GetGameObjectPtr();
    return go != nullptr ? go->QueryComponent<RectTransform>() : nullptr;
}
} // namespace

// Drives a root canvas that is not in world space, then visits the nested canvases in either case.
// An overlay canvas on a 1920 by 1080 screen with scale factor 2 gets a size of 960 by 540, a
// scale of 2 and an anchored position of (960, 540), so it still covers 1920 by 1080 units.
void Canvas::UpdateCanvasRectTransform(bool align)
{
    RectTransform* r = RectOf(*this);
    if (m_RenderMode != kWorldSpace && m_ParentCanvas == nullptr && r != nullptr)
    {
        r->SetAnchorMin(Vector2f(0, 0));
        r->SetAnchorMax(Vector2f(0, 0));
        r->SetPivot(Vector2f(0.5F, 0.5F));
        const int mode = GetRenderMode();
        float width = 0.0F, height = 0.0F, f = m_ScaleFactor;
        if (mode == kScreenSpaceOverlay)
        {
            if (ScreenManager* screen = GetScreenManagerPtr())
            {
                width = static_cast<float>(screen->GetWidth());
                height = static_cast<float>(screen->GetHeight());
            }
        }
        else
        {
            auto* camera = static_cast<Camera*>(GetCamera());
            const Rectf rect = camera->GetCameraRect(true);
            width = rect.width;
            height = rect.height;
            f = 1.0F;
            // A height of zero or NaN cannot be divided by, so the scale then stays at the scale
            // factor alone.
            if (height != 0.0F && !std::isnan(height))
            {
                // The extent is the height of the camera's view at the plane distance, in world
                // units, and dividing by the pixel height gives units per pixel. An orthographic
                // size of 5 and a height of 1000 pixels give 10 / 1000 = 0.01, so a canvas 1000
                // high spans the 10 units of the view.
                const float extent = camera->GetOrthographic()
                                         ? 2.0F * camera->GetOrthographicSize()
                                         : 2.0F * m_PlaneDistance * std::tan(camera->GetFov() * 0.5F * kDeg2Rad);
                f = extent / height;
            }
            f *= m_ScaleFactor;
        }
        // The size is divided by the scale factor that the scale was multiplied by. A larger
        // factor thus enlarges the elements while the canvas covers the same area.
        const Vector2f size(width / m_ScaleFactor, height / m_ScaleFactor);
        if (!(r->GetSizeDelta() == size))
            r->SetSizeDelta(size);
        // The setters below do not notify. Their changes are gathered in this mask and sent once
        // at the end, and an unchanged canvas sends nothing.
        int mask = 0;
        const Vector3f scale = r->GetLocalScale();
        if (scale.x != f || scale.y != f || scale.z != f)
        {
            r->SetLocalScaleWithoutNotification(Vector3f(f, f, f));
            mask |= TransformChangeFlags::Scale;
        }
        if (mode == kScreenSpaceOverlay)
        {
            // With the anchors at zero and the pivot in the middle, half the screen size puts the
            // canvas's lower left corner at the origin, which is where the projection of
            // GetProjectionMatrix begins.
            r->SetAnchoredPosition(Vector2f(width / 2, height / 2));
            if (!(r->GetLocalRotation() == Quaternionf::identity()))
            {
                r->SetLocalRotationWithoutNotification(Quaternionf::identity());
                mask |= TransformChangeFlags::Rotation;
            }
        }
        else if (align)
            mask |= AlignWithCamera();
        if (mask != 0)
            r->SendTransformChanged(mask);
    }
    for (Canvas* nested : m_NestedCanvases)
        nested->UpdateCanvasRectTransform(true);
}

// Places a root canvas at the plane distance in front of its camera, turned the same way as the
// camera. The result tells what changed, and notifying is left to the caller, which can then join
// it with a scale change. It is 0 when nothing moved or when a rect transform, a camera or root
// status is lacking.
int Canvas::AlignWithCamera()
{
    RectTransform* r = RectOf(*this);
    auto* camera = static_cast<Camera*>(GetCamera());
    if (r == nullptr || camera == nullptr || m_ParentCanvas != nullptr)
        return 0;
    Transform* cameraTransform = TransformOf(*camera);
    if (cameraTransform == nullptr)
        return 0;
    // A canvas that holds its own camera would move it.
    for (Transform* t = cameraTransform->GetParent(); t != nullptr; t = t->GetParent())
        if (t == r)
            return 0;
    const Quaternionf rotation = cameraTransform->GetRotation();
    // The offset runs along the camera's own z axis. A camera at (0, 0, -10) without rotation and
    // a plane distance of 100 give (0, 0, 90).
    const Vector3f position =
        cameraTransform->GetPosition() + RotateVectorByQuat(rotation, Vector3f(0, 0, m_PlaneDistance));
    int mask = 0;
    if (!(r->GetPosition() == position))
    {
        r->SetPositionWithoutNotification(position);
        mask |= TransformChangeFlags::Position;
    }
    if (!(r->GetRotation() == rotation))
    {
        r->SetRotationWithoutNotification(rotation);
        mask |= TransformChangeFlags::Rotation;
    }
    return mask;
}

void Canvas::AlignCanvasRectTransformWithCamera()
{
    const int mask = AlignWithCamera();
    if (mask != 0)
        if (RectTransform* r = RectOf(*this))
            r->SendTransformChanged(mask);
}

// ---- Overlay drawing ------------------------------------------------------------------------------
Matrix4x4f Canvas::GetProjectionMatrix()
{
    float width = 0.0F, height = 0.0F;
    if (ScreenManager* screen = GetScreenManagerPtr())
    {
        width = static_cast<float>(screen->GetWidth());
        height = static_cast<float>(screen->GetHeight());
    }
    Matrix4x4f ortho;
    ortho.SetOrtho(0.0F, width, 0.0F, height, -1000.0F, 1000.0F);
    Transform* t = TransformOf(*this);
    // The canvas's local-to-world matrix is folded into the projection, so vertices in canvas
    // space can be drawn with identity view and world matrices, as RenderOverlays does.
    m_ProjectionMatrix = t != nullptr ? ortho * t->GetLocalToWorldMatrix() : ortho;
    return m_ProjectionMatrix;
}

void Canvas::DrawRawMesh(const UI::BatchOutput& output, int slot)
{
    // Materials, property blocks and submeshes share the slot index. A slot whose material does
    // not resolve is skipped.
    Material* material = output.materials[slot].Resolve();
    if (material == nullptr || output.mesh == nullptr)
        return;
    // A slot without indices (a hidden caret's, an element with no geometry this build) draws
    // nothing: its passes are not set up either.
    if (slot >= output.mesh->GetSubMeshCount() || output.mesh->GetSubMesh(slot).indexCount == 0)
        return;
    GfxDevice& device = GetGfxDevice();
    Shader* shader = material->GetShader();
    const Fennic::IntShader* form = shader != nullptr ? shader->GetShaderLabShader() : nullptr;
    const int subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
    const int passes = material->GetPassCount();
    for (int pass = 0; pass < passes; ++pass)
    {
        // Only the passes of the default light mode draw canvas geometry.
        if (form != nullptr && subShader < form->GetSubShaderCount() &&
            pass < form->GetSubShader(subShader).GetValidPassCount() &&
            form->GetSubShader(subShader).GetPass(pass)->GetLightMode() != Fennic::kPassAlways)
            continue;
        const ChannelAssigns* channels = material->SetPass(pass, subShader);
        // A pass that yields no channels is left out, and the remaining passes are still tried.
        if (channels == nullptr)
            continue;
        if (const MaterialPropertyBlock* block = output.propertyBlocks[slot].get())
            device.SetMaterialProperties(*block);
        DrawUtil::DrawMeshRaw(*channels, *output.mesh, slot);
    }
}

// Updates the batch, then draws this canvas's slots with the nested canvases in between. The batch
// must come first, since the slots read here are its result.
void Canvas::RenderOverlays()
{
    const bool hasSlots = UpdateBatch();
    if (!hasSlots && m_NestedCanvases.empty())
        return;
    GfxDevice& device = GetGfxDevice();
    // Nested canvases come back into this method. If an inner call switched sRGB writing off at
    // its end, the outer canvas's remaining slots would be drawn with the wrong setting, so the
    // switch is left to the outermost call.
    const bool outermost = gOverlayDepth == 0;
    if (outermost)
        device.SetSRGBWrite(GetActiveColorSpace() == kLinearColorSpace);
    ++gOverlayDepth;
    if (!hasSlots)
    {
        // Without slots of its own, the canvas hands over to its nested canvases in their list
        // order, which UpdateBatchOrder sorts by CompareCanvasDepth.
        for (size_t i = 0; i < m_NestedCanvases.size(); ++i)
            m_NestedCanvases[i]->RenderOverlays();
    }
    else
    {
        // One projection for all of this canvas's slots; each slot sets it again, as a nested
        // canvas drawn between two slots sets its own.
        const Matrix4x4f projection = GetProjectionMatrix();
        ForEachSlot([](Canvas& nested) { nested.RenderOverlays(); },
                    [&](const UI::BatchOutput& output, int slot) {
                        device.SetProjectionMatrix(projection);
                        device.SetViewMatrix(Matrix4x4f::identity.GetPtr());
                        device.SetWorldMatrix(Matrix4x4f::identity.GetPtr());
                        DrawRawMesh(output, slot);
                    });
    }
    --gOverlayDepth;
    if (outermost)
        device.SetSRGBWrite(false);
}

// ---- Emission to cameras --------------------------------------------------------------------------
AABB Canvas::GetCanvasMeshBounds() const
{
    bool any = false;
    Vector3f lo, hi;
    for (const auto& [index, output] : m_Outputs)
    {
        if (output.mesh == nullptr)
            continue;
        const AABB b = output.GetMeshBounds();
        const Vector3f bmin = b.GetCenter() - b.GetExtent(), bmax = b.GetCenter() + b.GetExtent();
        // The first box found seeds both corners. Starting from zero vectors instead would stretch
        // the result to include the origin.
        lo = any ? Min(lo, bmin) : bmin;
        hi = any ? Max(hi, bmax) : bmax;
        any = true;
    }
    if (!any)
        return AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    return AABB((lo + hi) * 0.5F, (hi - lo) * 0.5F);
}

// The box is cached until a rebuild in UpdateBatch marks it pending. That mark goes up the parent
// chain, so a change deep in the tree makes each canvas above it merge again.
AABB Canvas::EncapsulateChildrenMeshBounds()
{
    if (m_BoundsPending)
    {
        AABB box = GetCanvasMeshBounds();
        Vector3f lo = box.GetCenter() - box.GetExtent(), hi = box.GetCenter() + box.GetExtent();
        for (Canvas* nested : m_NestedCanvases)
        {
            const AABB b = nested->EncapsulateChildrenMeshBounds();
            lo = Min(lo, b.GetCenter() - b.GetExtent());
            hi = Max(hi, b.GetCenter() + b.GetExtent());
        }
        // Corners are turned back into centre and half size: (-100, 0) and (300, 100) give a
        // centre of (100, 50) and an extent of (200, 50).
        m_ChildrenBounds = AABB((lo + hi) * 0.5F, (hi - lo) * 0.5F);
        m_BoundsPending = false;
    }
    return m_ChildrenBounds;
}

void Canvas::EmitWorldGeometry(Camera* camera, int& counter)
{
    // A null camera is accepted and passed on to the renderers, as for world canvases in the
    // general pass. A camera that is not registered with its manager gets nothing.
    if (camera != nullptr && !camera->IsAddedToManager())
        return;
    const bool hasSlots = UpdateBatch();
    if (!hasSlots)
    {
        for (size_t i = 0; i < m_NestedCanvases.size(); ++i)
            m_NestedCanvases[i]->EmitWorldGeometry(camera, counter);
        return;
    }
    GameObject* go = GetGameObjectPtr();
    const int layer = go != nullptr ? go->GetLayer() : 0;
    Transform* t = TransformOf(*this);
    const Matrix4x4f m = t != nullptr ? t->GetLocalToWorldMatrix() : Matrix4x4f::identity;
    // The box covers the root's whole tree, not this canvas alone. It is asked for after
    // UpdateBatch, whose rebuild marks the cached boxes as pending.
    const AABB bounds = GetRootCanvas().EncapsulateChildrenMeshBounds();
    // Sorting from the nearest canvas that overrides sorting, else from the root.
    Canvas* sorting = this;
    // With a root of sorting order 5, a nested canvas without an override uses 5. One that
    // overrides with 10 uses 10, and so do the canvases below it that have no override.
    while (sorting->m_ParentCanvas != nullptr && !sorting->m_OverrideSorting)
        sorting = sorting->m_ParentCanvas;
    const GlobalLayeringData layering = MakeGlobalLayeringData(
        GetSortingLayerValueFromUniqueID(static_cast<int>(sorting->m_SortingLayerID)), sorting->m_SortingOrder);
    // The counter is shared by reference, so nested slots are numbered where they occur. From 3,
    // one slot gets 4, a nested canvas of two slots gets 5 and 6, and the next slot here gets 7.
    ForEachSlot([&](Canvas& nested) { nested.EmitWorldGeometry(camera, counter); },
                [&](const UI::BatchOutput& output, int slot) {
                    // A slot without indices (a hidden caret's) draws nothing and takes no place.
                    if (output.mesh != nullptr &&
                        (slot >= output.mesh->GetSubMeshCount() || output.mesh->GetSubMesh(slot).indexCount == 0))
                        return;
                    ++counter;
                    MeshIntermediateRendererWithDistanceSortingOrder* r =
                        AddMeshIntermediateRendererWithDistanceSortOrder(m, output.mesh, static_cast<uint16_t>(counter),
                                                                         bounds, output.materials[slot], layer, false,
                                                                         false, slot, camera);
                    if (r == nullptr)
                        return;
                    if (const MaterialPropertyBlock* block = output.propertyBlocks[slot].get())
                    {
                        // The block is copied into the renderer and the custom properties point at
                        // that copy, so the renderer does not read the batch output's block.
                        r->GetPropertyBlock() = *block;
                        r->SetCustomProperties(&r->GetPropertyBlock());
                    }
                    r->SetGlobalLayeringData(layering);
                });
}
