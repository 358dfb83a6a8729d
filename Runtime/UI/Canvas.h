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

    // Finds the parent canvas again and moves this canvas between the manager's list and the
    // parents' nested lists.
    void SyncTransformParent();
    void OnTransformChanged(int mask);
    void AddToManager() override;
    void RemoveFromManager() override;
    void CheckConsistency() override;
    int GetCachedSortingLayerValue() const { return m_CachedSortingLayerValue; }
    void SetRenderMode(int mode) { m_RenderMode = mode; }
    void SetCamera(Object* camera) { m_Camera = camera; }
    void SetPixelPerfect(bool value) { m_PixelPerfect = value; }
    void SetOverridePixelPerfect(bool value) { m_OverridePixelPerfect = value; }
    void SetSortingOrder(int16_t order) { m_SortingOrder = order; }

    // Runs the script event of the canvases' will-render step (the player loop's hook and a
    // camera's stand-alone render call it).
    static void WillRenderCanvases();

    DECLARE_OBJECT_SERIALIZE()

private:
    void BroadcastDimensionsChanged();
    // Leaves the manager's list or the parent's nested list; takes the new place.
    void LeavePlace();
    void TakePlace(Canvas* parent);
    bool IsListedByManager() const;

    int m_RenderMode;
    PPtr<Object> m_Camera;
    float m_PlaneDistance;
    bool m_PixelPerfect;
    bool m_ReceivesEvents;
    bool m_OverrideSorting;
    bool m_OverridePixelPerfect;
    int m_SortingLayerID;
    int16_t m_SortingOrder;
    float m_ScaleFactor;
    float m_ReferencePixelsPerUnit;
    int16_t m_CachedSortingLayerValue;
    Canvas* m_ParentCanvas;
    std::vector<Canvas*> m_NestedCanvases;
    // Whether this canvas is in its place (the manager's list or its parent's nested list).
    bool m_Placed;
};

class CanvasGroup : public Behaviour
{
    REGISTER_DERIVED_CLASS(CanvasGroup, Behaviour)

public:
    CanvasGroup(MemLabelId label, ObjectCreationMode mode);
    float GetAlpha() const { return m_Alpha; }
    bool GetInteractable() const { return m_Interactable; }
    bool GetBlocksRaycasts() const { return m_BlocksRaycasts; }
    bool GetIgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetBlocksRaycasts(bool value) { m_BlocksRaycasts = value; }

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
    CanvasRenderer(MemLabelId label, ObjectCreationMode mode);
    ~CanvasRenderer() override;

    // Copies count vertices of 60 bytes; a count of 0 or less stores none.
    void SetVertices(const void* vertices, int count);
    int GetVertexCount() const { return m_VertexCount; }
    const unsigned char* GetVertexData() const { return m_Vertices.data(); }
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
    // The depth in its canvas, -1 when the renderer belongs to no canvas.
    int GetAbsoluteDepth() const { return m_Canvas != nullptr ? m_Depth : -1; }

private:
    enum DirtyFlags
    {
        kGeometryDirty = 1,
        kColorDirty = 2,
        kMaterialDirty = 4,
        kTransformDirty = 8,
    };
    void CreateMaskMaterials();
    void CleanupMaskMaterials();
    // Puts the renderer into its canvas's dirty set.
    void MarkDirty(int flags);
    ColorRGBAf m_Color;
    std::vector<unsigned char> m_Vertices;
    int m_VertexCount;
    int m_MaterialID;
    int m_MaskMaterialID;
    int m_UnmaskMaterialID;
    int m_TextureID;
    bool m_IsMask;
    int m_Dirty;
    Canvas* m_Canvas;
    int m_Depth;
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
