#pragma once
// The canvas classes of the UI module: Canvas (roots or nests a canvas of UI elements; the values
// a nested canvas shows are its root's), CanvasGroup (group settings of the elements below it)
// and CanvasRenderer (an element's geometry, colour and material for the canvas batcher).
#include <cstdint>
#include <vector>

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/UI/Batching.h"
#include "Runtime/UI/CanvasData.h"

class Camera;

class Canvas : public Behaviour
{
    REGISTER_DERIVED_CLASS(Canvas, Behaviour)

public:
    enum RenderMode
    {
        kScreenSpaceOverlay = 0,
        kScreenSpaceCamera = 1,
        kWorldSpace = 2,
    };

    Canvas(MemLabelId label, ObjectCreationMode mode);
    ~Canvas() override;
    static void InitializeClass();
    static void CleanupClass();

    // The nearest active and enabled canvas above this one (set while this canvas is active and
    // enabled); null for a root canvas.
    Canvas* GetParentCanvas() const { return m_ParentCanvas; }
    Canvas& GetRootCanvas();
    // The root's render mode; a root in screen-space-camera mode without a live camera reports
    // screen-space overlay.
    int GetRenderMode();
    Object* GetCamera();
    float GetScaleFactor() { return GetRootCanvas().m_ScaleFactor; }
    // On a nested canvas both forward to the root; below 0.0001 becomes 0.0001.
    void SetScaleFactor(float value);
    float GetReferencePixelsPerUnit() { return GetRootCanvas().m_ReferencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value);
    bool GetPixelPerfect();
    int GetSortingOrder() const { return m_SortingOrder; }
    float GetPlaneDistance() const { return m_PlaneDistance; }
    bool GetOverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool value) { m_OverrideSorting = value; }
    void SetPlaneDistance(float value) { m_PlaneDistance = value; }
    // The enabled nested canvases listed by this one (those that do not override sorting).
    const std::vector<Canvas*>& GetNestedCanvases() const { return m_NestedCanvases; }
    // The canvas's position in the canvas manager's list (its length when not listed).
    int GetRenderOrder() const;

    UI::CanvasData& GetCanvasData() { return m_Data; }
    const UI::BatchOutputs& GetBatchOutputs() const { return m_Outputs; }
    // Position among the parent's nested canvases (-1 while unassigned).
    float GetNestedOrder() const { return m_NestedOrder; }
    void SetNestedOrder(float order) { m_NestedOrder = order; }

    // Rebuilds the instruction list from the hierarchy when its order changed: one instruction
    // per canvas renderer, a closing one after each mask's descendants, and one placeholder per
    // nested canvas at its first element; sorts the nested canvases and numbers the elements.
    void UpdateBatchOrder();
    void UpdateEventIndexes();
    void UpdateEventIndexesRecursive(int& counter);
    // Order, synchronisation of the dirty renderers and, when an instruction changed, new batch
    // outputs. True when any output has slots.
    bool UpdateBatch();
    // The canvas alpha: the groups from this canvas up to its parent canvas times the parent's.
    float CalculateCanvasAlpha();
    // Marks the canvas renderers of this canvas so that the next transform change counts as the
    // canvas's own move.
    void SendIgnoreNextTransformChanged();
    void UpdateCanvasInvMatrix();

    // A root canvas not in world space: anchors at 0, pivot at the middle, the size and scale of
    // the screen (overlay) or of the camera's view at the plane distance, then the nested ones.
    // `align` also places a camera canvas in front of its camera.
    void UpdateCanvasRectTransform(bool align);
    void AlignCanvasRectTransformWithCamera();
    // Hands the canvas's batch slots to the camera (the scene without one) as one-frame
    // renderers, each with the next sort counter.
    void EmitWorldGeometry(Camera* camera, int& counter);
    // The union of the canvas's meshes, and with those of its nested canvases (cached).
    AABB GetCanvasMeshBounds() const;
    AABB EncapsulateChildrenMeshBounds();

    // Drawing of a screen-overlay canvas (batches in output and slot order, nested canvases at
    // their slots).
    void RenderOverlays();
    // The orthographic screen projection times the canvas transform.
    Matrix4x4f GetProjectionMatrix();
    void DrawRawMesh(const UI::BatchOutput& output, int slot);

    // Finds the parent canvas again and moves this canvas between the manager's list and the
    // parents' nested lists.
    void SyncTransformParent();
    void OnTransformChanged(int mask);
    void AddToManager() override;
    void RemoveFromManager() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    int GetCachedSortingLayerValue() const { return m_CachedSortingLayerValue; }
    void SetRenderMode(int mode) { m_RenderMode = mode; }
    void SetCamera(Camera* camera);
    void SetPixelPerfect(bool value) { m_PixelPerfect = value; }
    void SetOverridePixelPerfect(bool value) { m_OverridePixelPerfect = value; }
    void SetSortingOrder(int16_t order) { m_SortingOrder = order; }

    // Runs the script event of the canvases' will-render step (the player loop's hook and a
    // camera's stand-alone render call it).
    static void WillRenderCanvases();

    DECLARE_OBJECT_SERIALIZE()

private:
    void BroadcastDimensionsChanged();
    // Walks the batch slots in output and slot order: `nested` for a nested-canvas slot (the next
    // canvas of the nested list, while there is one), `drawn` for the others.
    template <class Nested, class Drawn> void ForEachSlot(Nested&& nested, Drawn&& drawn)
    {
        size_t cursor = 0;
        for (const auto& [index, output] : m_Outputs)
            for (int slot = 0; slot < output.GetSlotCount(); ++slot)
            {
                if (!output.nested[slot])
                    drawn(output, slot);
                else if (cursor < m_NestedCanvases.size())
                    nested(*m_NestedCanvases[cursor++]);
            }
    }
    // Moves a root camera canvas in front of its camera; the change mask (position 1, rotation 2).
    int AlignWithCamera();
    // Leaves the manager's list or the parent's nested list; takes the new place.
    void LeavePlace();
    void TakePlace(Canvas* parent);
    bool IsListedByManager() const;

    int m_RenderMode;
    PPtr<Camera> m_Camera;
    float m_PlaneDistance;
    bool m_PixelPerfect;
    bool m_ReceivesEvents;
    bool m_OverrideSorting;
    bool m_OverridePixelPerfect;
    uint32_t m_SortingLayerID;
    int16_t m_SortingOrder;
    float m_ScaleFactor;
    float m_ReferencePixelsPerUnit;
    int16_t m_CachedSortingLayerValue;
    Canvas* m_ParentCanvas;
    std::vector<Canvas*> m_NestedCanvases;
    UI::CanvasData m_Data;
    UI::BatchOutputs m_Outputs;
    float m_NestedOrder;
    bool m_BoundsPending;
    AABB m_ChildrenBounds;
    Matrix4x4f m_ProjectionMatrix;
    // Whether this canvas is in its place (the manager's list or its parent's nested list).
    bool m_Placed;
};

class CanvasGroup : public Behaviour
{
    REGISTER_DERIVED_CLASS(CanvasGroup, Behaviour)

public:
    CanvasGroup(MemLabelId label, ObjectCreationMode mode);
    static void InitializeClass();
    static void CleanupClass() {}
    float GetAlpha() const { return m_Alpha; }
    void SetAlpha(float alpha) { m_Alpha = alpha; }
    bool GetInteractable() const { return m_Interactable; }
    bool GetBlocksRaycasts() const { return m_BlocksRaycasts; }
    bool GetIgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetInteractable(bool value) { m_Interactable = value; }
    void SetBlocksRaycasts(bool value) { m_BlocksRaycasts = value; }
    void SetIgnoreParentGroups(bool value) { m_IgnoreParentGroups = value; }
    // Tells the canvas renderers below (broadcast "OnCanvasGroupChanged") while the object is active.
    void SendCanvasGroupChanged();
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Clamps the alpha to [0, 1].
    void CheckConsistency() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    DECLARE_OBJECT_SERIALIZE()

private:
    float m_Alpha;
    bool m_Interactable;
    bool m_BlocksRaycasts;
    bool m_IgnoreParentGroups;
};

class CanvasRenderer : public Component
{
    REGISTER_DERIVED_CLASS(CanvasRenderer, Component)

public:
    static constexpr int kVertexSize = 60;
    // What a synchronisation copies into the renderer's instructions.
    enum SyncBits : uint16_t
    {
        kSyncRect = 0x001,
        kSyncTransform = 0x002,
        kSyncBounds = 0x004,
        kSyncMaterial = 0x008,
        kSyncMaskMode = 0x010,
        kSyncVertices = 0x020,
        kSyncColor = 0x040,
        kSyncAlpha = 0x080,
        kSyncOrderKey = 0x100,
        kSyncWhileInactive = 0x200,   // copy even while the game object is inactive
        kSyncGeometryChanged = 0x400, // the transform and rectangle copies mark the batches stale
        kSyncAll = 0x5FF,
    };
    enum AttachMode
    {
        kAttachElement = 0,
        kAttachMask = 1,
        kAttachClosing = 2,
    };

    CanvasRenderer(MemLabelId label, ObjectCreationMode mode);
    ~CanvasRenderer() override;
    static void InitializeClass();
    static void CleanupClass() {}

    // Copies count vertices of 60 bytes; a count of 0 or less stores none.
    void SetVertices(const void* vertices, int count);
    int GetVertexCount() const { return m_VertexCount; }
    const unsigned char* GetVertexData() const { return reinterpret_cast<const unsigned char*>(m_Vertices.data()); }
    void SetColor(const ColorRGBAf& color);
    ColorRGBAf GetColor() const { return m_Color; }
    void SetMaterial(Object* material, Object* texture);
    int GetMaterialID() const { return m_MaterialID; }
    int GetTextureID() const { return m_TextureID; }
    void SetIsMask(bool mask);
    bool GetIsMask() const { return m_IsMask; }
    // The hidden stencil copies of the material while the renderer is a mask (0 otherwise): the
    // mask copy that its own instruction draws, and the unmask copy of its closing instruction.
    int GetMaskMaterialID() const { return m_MaskMaterialID; }
    int GetUnmaskMaterialID() const { return m_UnmaskMaterialID; }
    void Clear();
    // The element's event index in its canvas tree, -1 while it belongs to no canvas.
    int GetAbsoluteDepth() const { return m_ElementHandle.IsAttached() ? m_ElementHandle.eventIndex : -1; }

    // Finds the nearest canvas on the game object or above and stores it; when that is `canvas`,
    // attaches the element handle (or, for kAttachClosing, the closing handle) to its data.
    // Answers the renderer's own canvas.
    Canvas* AttachToCanvas(Canvas* canvas, int mode);
    Canvas* GetCanvas() { return LiveCanvas(); }
    UI::CanvasHandle& GetElementHandle() { return m_ElementHandle; }
    UI::CanvasHandle& GetClosingHandle() { return m_ClosingHandle; }
    uint16_t GetPendingSync() const { return m_PendingSync; }
    void SetNextTransformChangedTriggeredByCanvas() { m_NextChangeFromCanvas = true; }
    // Copies the pending changes into the instructions; the canvas manager calls it.
    void SyncDirtyElements();
    void OnTransformChanged(int mask);
    void OnCanvasGroupChanged();
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;

private:
    void CreateMaskMaterials();
    void CleanupMaskMaterials();
    // Adds sync bits and puts the renderer into its canvas's dirty set.
    void MarkDirty(uint16_t bits);
    // Finds the canvas again and sets the order-changed flags up to the first canvas with
    // instructions.
    void FindCanvasAndMarkOrderChanged();
    void SetOwnCanvas(Canvas* canvas);
    // The stored canvas while it exists.
    Canvas* LiveCanvas();
    ColorRGBAf m_Color;
    std::vector<UI::UIVertex> m_Vertices;
    int m_VertexCount;
    int m_MaterialID;
    int m_MaskMaterialID;
    int m_UnmaskMaterialID;
    int m_TextureID;
    uint16_t m_PendingSync;
    bool m_IsMask;
    Canvas* m_Canvas;
    int m_CanvasID;
    bool m_NextChangeFromCanvas;
    UI::CanvasHandle m_ElementHandle;
    UI::CanvasHandle m_ClosingHandle;
};

void RegisterClass_Canvas();
void RegisterClass_CanvasGroup();
void RegisterClass_CanvasRenderer();

class Material;
namespace UI
{
// Made on the first call from the shader "UI/Default" (or "UI/Default Font") of the script
// mapper, hidden (hide flags 13) and named "Default UI Material" (or "Default Text Material"),
// then the same material on every call; null while the shader cannot be found.
Material* GetDefaultUIMaterial();
Material* GetDefaultUITextMaterial();
// Forgets both (the materials are destroyed), for tests.
void ResetDefaultUIMaterialsForTests();
// The mask and unmask stencil copies of `base`, hidden (hide flags 13).
void MakeMaskMaterials(Material& base, Material*& mask, Material*& unmask);
} // namespace UI

class RectTransform;
class Transform;
namespace UI
{
// The product of the alphas of the enabled canvas groups from `from` up to (not including)
// `stop`, times `start`; a group that ignores its parents ends the walk without `start`.
float CalculateNestedAlpha(Transform* from, Transform* stop, float start);
// Whether nested canvas a draws before b: by sorting layer outside overlays, then sorting order,
// then nested order (unassigned last).
bool CompareCanvasDepth(Canvas* a, Canvas* b);
// Fills the placeholder instruction of nested canvas N in its parent's list.
void SetNestedCanvasInstruction(Canvas& nested, UIInstruction& instruction);
// The bounds (min, max) taken through the transform as a box: x, y, width and height; empty
// bounds give (0, 0, 0, 0).
Rectf CanvasRectOf(const Matrix4x4f& transform, const Vector3f& boundsMin, const Vector3f& boundsMax);
// The rounding error that the transforms between `transform` (excluded) and `stop` contribute at
// scale s: each one's local x and y times s, floor(v + 0.4999) - v summed, divided by s.
Vector3f GetInheritedPixelAdjustment(Transform* transform, Transform* stop, float scale);
// The point of the element's space snapped to the canvas's pixel grid; unchanged without element
// or canvas, in world space, at root scale 0, or when the canvas has no rect transform.
Vector2f PixelAdjustPoint(const Vector2f& point, Transform* elementTransform, Canvas* canvas);
// The rect transform's rectangle with its edge midpoints snapped the same way; (0, 0, 0, 0)
// without a rect transform.
Rectf PixelAdjustRect(RectTransform* rectTransform, Canvas* canvas);
} // namespace UI

class Camera;
namespace UI
{
// Distance from p to the segment a-b (the projection clamped to the segment; a degenerate segment
// gives the distance to a).
float DistancePointToLineSegment(const Vector2f& p, const Vector2f& a, const Vector2f& b);
// 0 inside the quadrilateral (even-odd crossings over its four edges, x and y only), else the
// distance to its nearest edge.
float DistanceToRectangle(const Vector3f corners[4], float x, float y);
// True without a rect transform; without a camera, whether the point lies in the rectangle's
// world corners by x and y; with one, whether the camera's ray through it hits the rectangle.
bool PointInRectangle(const Vector2f& screenPoint, RectTransform* rectTransform, Camera* camera);
} // namespace UI
