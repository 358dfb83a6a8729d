#pragma once
// KestoEngine.UI.Graphic, GraphicRegistry: the base of every drawn element of the UI package and
// the per-canvas sets of enabled graphics.
//
// A graphic owns its tint and material, the dirty flags that queue it with the canvas update
// registry, the pooled vertex list a subclass fills in OnFillVBO and hands to its canvas
// renderer, its cached canvas (and its entry in that canvas's set, which the graphic raycaster
// walks), the hit test against the raycast filters up its hierarchy, and colour cross-fades that
// tint only the renderer. Properties only mark; the work is done once per frame in PreRender.
#include "scripting-api/canvas/Canvas.h"
#include "scripting-api/canvas/IndexedSet.h"
#include "scripting-api/canvas/ObjectPool.h"
#include "scripting-api/canvas/TweenRunner.h"
#include "scripting-api/ui/event-systems/UIBehaviour.h"
#include "scripting-api/ui/graphics/CanvasUpdateRegistry.h"
#include "scripting-api/ui/graphics/ColorTween.h"

namespace KestoEngine
{
class Camera;
class Material;
class RectTransform;
class Texture;
class Texture2D;
} // namespace KestoEngine

namespace KestoEngine::UI
{
class Graphic : public EventSystems::UIBehaviour
{
    BRASK_CLASS(Graphic, EventSystems::UIBehaviour)
public:
    using VertexList = System::Collections::Generic::List<UIVertex>;
    using VertexPool = ObjectPool<VertexList>;
    using ColorTweenRunner = CoroutineTween::TweenRunner<CoroutineTween::ColorTween>;
    // Vertex lists handed out by the pool hold at least this many entries.
    static constexpr int32_t kPooledVertexCapacity = 300;

    brask::Ref<Material> m_Material;
    Color m_Color;
    brask::Ref<RectTransform> m_RectTransform;
    brask::Ref<CanvasRenderer> m_CanvasRender;
    brask::Ref<Canvas> m_Canvas;
    bool m_VertsDirty;
    bool m_MaterialDirty;
    brask::Ref<Events::KestoActionVoid> m_OnDirtyLayoutCallback;
    brask::Ref<Events::KestoActionVoid> m_OnDirtyVertsCallback;
    brask::Ref<Events::KestoActionVoid> m_OnDirtyMaterialCallback;
    brask::Ref<ColorTweenRunner> m_ColorTweenRunner;

    void Ctor();

    // Properties.
    Color get_color() const { return m_Color; }
    void set_color(Color value);
    int32_t get_depth();
    RectTransform* get_rectTransform();
    Canvas* get_canvas();
    CanvasRenderer* get_canvasRenderer();
    static Material* get_defaultGraphicMaterial();
    virtual Material* get_defaultMaterial() { return get_defaultGraphicMaterial(); }
    virtual Material* get_material();
    virtual void set_material(Material* value);
    virtual Material* get_materialForRendering();
    virtual Texture* get_mainTexture();

    // Dirty marking.
    virtual void SetAllDirty();
    virtual void SetLayoutDirty();
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    void RegisterDirtyLayoutCallback(Events::KestoActionVoid* action);
    void UnregisterDirtyLayoutCallback(Events::KestoActionVoid* action);
    void RegisterDirtyVerticesCallback(Events::KestoActionVoid* action);
    void UnregisterDirtyVerticesCallback(Events::KestoActionVoid* action);
    void RegisterDirtyMaterialCallback(Events::KestoActionVoid* action);
    void UnregisterDirtyMaterialCallback(Events::KestoActionVoid* action);

    // ICanvasElement and the rebuild.
    virtual void Rebuild(CanvasUpdate update);
    Transform* get_transformElement() { return get_transform(); }
    bool IsDestroyedElement() { return IsDestroyed(); }
    virtual void UpdateGeometry();
    virtual void UpdateMaterial();
    virtual void OnFillVBO(VertexList* vbo);
    virtual void SetNativeSize() {}
    virtual bool Raycast(Vector2 sp, Camera* eventCamera);
    Rect GetPixelAdjustedRect();
    Vector2 PixelAdjustPoint(Vector2 point);

    // Behaviour messages.
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnBeforeTransformParentChanged() override;
    void OnTransformParentChanged() override;
    void OnDidApplyAnimationProperties() override { SetAllDirty(); }
    void OnCanvasHierarchyChanged() override;

    // Cross-fades of the renderer's tint.
    void CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    static VertexPool* VboPool();
    // Forgets the shared default material, white texture and vertex pool (tests).
    static void ResetSharedStateForTests();

protected:
    void CacheCanvas();
    // Tells every IGraphicEnabledDisabled component on the object.
    void SendGraphicEnabledDisabled();
    ICanvasElement* AsElement() { return reinterpret_cast<ICanvasElement*>(this); }
    static Texture2D* WhiteTexture();
};

class GraphicRegistry : public brask::Object
{
    BRASK_CLASS(GraphicRegistry, brask::Object)
public:
    using GraphicSet = Collections::IndexedSet<Graphic>;
    using GraphicList = System::Collections::Generic::List<brask::Ref<Graphic>>;
    brask::Ref<System::Collections::Generic::Dictionary<brask::Ref<Canvas>, brask::Ref<GraphicSet>>> m_Graphics;

    static GraphicRegistry* get_instance();
    static void RegisterGraphicForCanvas(Canvas* c, Graphic* graphic);
    static void UnregisterGraphicForCanvas(Canvas* c, Graphic* graphic);
    // The canvas's set, or an empty list when it has none; the caller only reads it.
    static brask::Object* GetGraphicsForCanvas(Canvas* canvas);
    // The number of graphics listed for the canvas and the one at an index.
    static int32_t CountForCanvas(Canvas* canvas);
    static Graphic* GraphicForCanvasAt(Canvas* canvas, int32_t index);
    static void ResetForTests();

private:
    static GraphicSet* SetFor(Canvas* canvas);
};
} // namespace KestoEngine::UI
