/*
 * Turns property changes and hierarchy messages into deferred updates of a canvas renderer. A
 * setter raises a dirty flag and queues the graphic with CanvasUpdateRegistry; Rebuild later tests
 * the flags and runs UpdateGeometry and UpdateMaterial, which send the vertices and the modified
 * material to the renderer. GraphicRegistry is kept in step by the enable, disable and
 * parent-change messages. A graphic has to be unregistered under its old canvas, so that reference
 * is used or saved before CacheCanvas overwrites it. The default material, white texture, vertex
 * pool and registry are statics shared between graphics and filled on demand.
 */
#include "scripting-api/ui/graphics/Graphic.h"

#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/ui/graphics/GraphicInterfaces.h"
#include "scripting-api/ui/graphics/LayoutRebuilder.h"
#include "scripting-api/ui/layout/CanvasListPool.h"
#include "scripting-api/ui/layout/ComponentListPool.h"
#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::UI
{
namespace
{
// The first three are dropped by Graphic::ResetSharedStateForTests, the last two by
// GraphicRegistry::ResetForTests.
brask::StaticRef<Material> s_DefaultUI;
brask::StaticRef<Texture2D> s_WhiteTexture;
brask::StaticRef<Graphic::VertexPool> s_VboPool;
brask::StaticRef<GraphicRegistry> s_Registry;
brask::StaticRef<GraphicRegistry::GraphicList> s_EmptyList;

// Every component on the object, in component order, into a pooled list the caller releases.
ComponentListPool::List* ComponentsOf(Component* owner)
{
    ComponentListPool::List* list = ComponentListPool::Get();
    owner->get_gameObject()->GetComponentsForListInternal(TypeOf<Component>(), TypeOf<Component>(), false, true, false,
                                                          list);
    return list;
}

// The pool's get and release actions: a list gets room for a quad-heavy mesh on the way out
// and is emptied on the way back.
class VboPoolActions : public brask::Object
{
    BRASK_CLASS(VboPoolActions, brask::Object)
public:
    static void OnGet(brask::Ref<Graphic::VertexList> list)
    {
        // Capacity is only raised, never cut, so a list that once grew for a large mesh keeps its
        // room when it is reused. The minimum of 300 entries holds 75 quads at the four vertices
        // OnFillVBO writes for each.
        if (list->get_Capacity() < Graphic::kPooledVertexCapacity)
            list->set_Capacity(Graphic::kPooledVertexCapacity);
    }
    static void OnRelease(brask::Ref<Graphic::VertexList> list) { list->Clear(); }
};
} // namespace

void VboPoolActions::Register(brask::ClassBuilder<VboPoolActions>& c)
{
    c.Name("KestoEngine.UI", "Graphic/VboPoolActions", kPackageImage)
        .Method("OnGet", &VboPoolActions::OnGet)
        .Method("OnRelease", &VboPoolActions::OnRelease);
}

Graphic::VertexPool* Graphic::VboPool()
{
    if (s_VboPool.Get() == nullptr)
    {
        // Both actions are static, so the delegates carry no target. They are found by name and by
        // an argument count of 1, which must agree with VboPoolActions::Register.
        BraskClass* actions = VboPoolActions::StaticClass();
        s_VboPool = VertexPool::New(
            VertexPool::Callback::Create(nullptr, brask_class_get_method_from_name(actions, "OnGet", 1)),
            VertexPool::Callback::Create(nullptr, brask_class_get_method_from_name(actions, "OnRelease", 1)));
    }
    return s_VboPool.Get();
}

void Graphic::ResetSharedStateForTests()
{
    // The material and the pool come back on the next access, but the white texture only when a
    // graphic is next enabled.
    s_DefaultUI = nullptr;
    s_WhiteTexture = nullptr;
    s_VboPool = nullptr;
}

void Graphic::Ctor()
{
    m_Color = Color(1, 1, 1, 1);
    // An existing runner is kept and only initialised again. Init hands it this graphic before
    // CrossFadeColor can start a tween on it.
    if (m_ColorTweenRunner.Get() == nullptr)
        m_ColorTweenRunner = ColorTweenRunner::New();
    m_ColorTweenRunner->Init(this);
}

void Graphic::set_color(Color value)
{
    // An exact comparison of all four channels: assigning the same colour queues nothing, while
    // the smallest difference does. OnFillVBO writes the colour into the vertices, so marking
    // those is enough and the material stays as it is.
    if (m_Color.r == value.r && m_Color.g == value.g && m_Color.b == value.b && m_Color.a == value.a)
        return;
    m_Color = value;
    SetVerticesDirty();
}

int32_t Graphic::get_depth()
{
    return get_canvasRenderer()->get_absoluteDepth();
}

RectTransform* Graphic::get_rectTransform()
{
    // A plain reference test: the component is fetched once.
    if (m_RectTransform.Get() == nullptr)
        m_RectTransform = get_gameObject()->GetComponent<RectTransform>();
    return m_RectTransform.Get();
}

Canvas* Graphic::get_canvas()
{
    // The search is repeated on each call for as long as no canvas has been found, so callers must
    // expect null for a graphic outside any canvas. A canvas already cached is not looked up again
    // here; the enable and hierarchy messages refresh it.
    if (m_Canvas == nullptr)
        CacheCanvas();
    return m_Canvas.Get();
}

CanvasRenderer* Graphic::get_canvasRenderer()
{
    if (m_CanvasRender == nullptr)
        m_CanvasRender = get_gameObject()->GetComponent<CanvasRenderer>();
    return m_CanvasRender.Get();
}

Material* Graphic::get_defaultGraphicMaterial()
{
    if (s_DefaultUI == nullptr)
        s_DefaultUI = Canvas::GetDefaultCanvasMaterial();
    return s_DefaultUI.Get();
}

Material* Graphic::get_material()
{
    // The fallback goes through the virtual get_defaultMaterial, so a subclass can supply another
    // default without storing it in m_Material.
    return m_Material != nullptr ? m_Material.Get() : get_defaultMaterial();
}

void Graphic::set_material(Material* value)
{
    // Compares with the stored field, not with get_material. Assigning the default material to a
    // graphic that has none set therefore still counts as a change, and assigning null brings the
    // default back.
    if (brask::Ref<Material>(value) == m_Material)
        return;
    m_Material = value;
    SetMaterialDirty();
}

Material* Graphic::get_materialForRendering()
{
    Material* current = get_material();
    ComponentListPool::List* components = ComponentsOf(this);
    // Modifiers are chained in component order, each receiving the result of the one before: with
    // modifiers A and then B, the renderer gets B(A(base)). m_Material itself is not changed.
    for (int32_t i = 0; i < components->get_Count(); ++i)
    {
        Component* c = components->get_Item(i);
        if (Implements(c, IMaterialModifier::StaticClass()))
            current = IMaterialModifier::CallGetModifiedMaterial(c, current);
    }
    ComponentListPool::Release(components);
    return current;
}

Texture2D* Graphic::WhiteTexture()
{
    return s_WhiteTexture.Get();
}

Texture* Graphic::get_mainTexture()
{
    // Null until some graphic has been enabled, because OnEnable is what loads the shared texture.
    return s_WhiteTexture.Get();
}

void Graphic::SetAllDirty()
{
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::SetLayoutDirty()
{
    // An inactive graphic drops the request instead of remembering it. Nothing is lost, since
    // OnEnable marks layout, vertices and material again. The vertex and material versions follow
    // the same rule.
    if (!IsActive())
        return;
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
    if (m_OnDirtyLayoutCallback.Get() != nullptr)
        m_OnDirtyLayoutCallback->Invoke();
}

void Graphic::SetVerticesDirty()
{
    if (!IsActive())
        return;
    // Registration only gets Rebuild called; the flag tells it which half to redo. Listeners run
    // last, when the graphic is already marked and queued.
    m_VertsDirty = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(AsElement());
    if (m_OnDirtyVertsCallback.Get() != nullptr)
        m_OnDirtyVertsCallback->Invoke();
}

void Graphic::SetMaterialDirty()
{
    if (!IsActive())
        return;
    m_MaterialDirty = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(AsElement());
    if (m_OnDirtyMaterialCallback.Get() != nullptr)
        m_OnDirtyMaterialCallback->Invoke();
}

namespace
{
// Combining yields a new delegate and leaves the old one as it was, so the result has to be
// written back to the field. That is why the field is passed by reference.
void Combine(brask::Ref<Events::KestoActionVoid>& field, Events::KestoActionVoid* action)
{
    field = static_cast<Events::KestoActionVoid*>(System::MulticastDelegate::Combine(field.Get(), action));
}
void Subtract(brask::Ref<Events::KestoActionVoid>& field, Events::KestoActionVoid* action)
{
    field = static_cast<Events::KestoActionVoid*>(System::MulticastDelegate::Remove(field.Get(), action));
}
} // namespace

void Graphic::RegisterDirtyLayoutCallback(Events::KestoActionVoid* action)
{
    Combine(m_OnDirtyLayoutCallback, action);
}
void Graphic::UnregisterDirtyLayoutCallback(Events::KestoActionVoid* action)
{
    Subtract(m_OnDirtyLayoutCallback, action);
}
void Graphic::RegisterDirtyVerticesCallback(Events::KestoActionVoid* action)
{
    Combine(m_OnDirtyVertsCallback, action);
}
void Graphic::UnregisterDirtyVerticesCallback(Events::KestoActionVoid* action)
{
    Subtract(m_OnDirtyVertsCallback, action);
}
void Graphic::RegisterDirtyMaterialCallback(Events::KestoActionVoid* action)
{
    Combine(m_OnDirtyMaterialCallback, action);
}
void Graphic::UnregisterDirtyMaterialCallback(Events::KestoActionVoid* action)
{
    Subtract(m_OnDirtyMaterialCallback, action);
}

void Graphic::Rebuild(CanvasUpdate update)
{
    // Calls for other stages leave both flags set, so the work waits for PreRender and is not
    // lost.
    if (update != CanvasUpdate::PreRender)
        return;
    if (m_VertsDirty)
    {
        UpdateGeometry();
        // Cleared only after UpdateGeometry returns: if a vertex modifier throws, the vertices
        // stay marked. The material flag below works the same way.
        m_VertsDirty = false;
    }
    if (m_MaterialDirty)
    {
        UpdateMaterial();
        m_MaterialDirty = false;
    }
}

void Graphic::UpdateGeometry()
{
    VertexPool* pool = VboPool();
    VertexList* vbo = pool->Get();
    RectTransform* rect = get_rectTransform();
    if (rect != nullptr)
    {
        const Rect r = rect->get_rect();
        // A rectangle with a negative side adds no vertices: -5 by 20 skips the fill, while 0 by
        // 20 still calls OnFillVBO. Even when skipped, the list goes on through the modifiers and
        // to the renderer.
        if (r.m_Width >= 0.0f && r.m_Height >= 0.0f)
            OnFillVBO(vbo);
    }
    ComponentListPool::List* components = ComponentsOf(this);
    for (int32_t i = 0; i < components->get_Count(); ++i)
    {
        Component* c = components->get_Item(i);
        // Modifiers edit the one list in place and in component order, so each sees the vertices
        // as the previous one left them.
        if (Implements(c, IVertexModifier::StaticClass()))
            IVertexModifier::CallModifyVertices(c, vbo);
    }
    ComponentListPool::Release(components);
    // The renderer copies the list; the pool clears it on release.
    get_canvasRenderer()->SetVertices(vbo);
    pool->Release(vbo);
}

void Graphic::UpdateMaterial()
{
    // The graphic may have become inactive after it was marked. Nothing is sent then, although
    // Rebuild clears the flag; the next OnEnable raises it again.
    if (!IsActive())
        return;
    get_canvasRenderer()->SetMaterial(get_materialForRendering(), get_mainTexture());
}

void Graphic::OnFillVBO(VertexList* vbo)
{
    // Adds one quad, going from the lower left corner to upper left, upper right and lower right.
    // A rectangle at (-50, -20) sized 100 by 40 gives (-50, -20), (-50, 20), (50, 20), (50, -20).
    // Entry i of uvs belongs to entry i of corners, so the two arrays must keep the same order for
    // the texture to span the quad upright.
    const Rect r = GetPixelAdjustedRect();
    UIVertex vert = UIVertex::simpleVert();
    vert.color = Color32(m_Color);
    const Vector2 corners[4] = {Vector2(r.m_XMin, r.m_YMin), Vector2(r.m_XMin, r.yMax()), Vector2(r.xMax(), r.yMax()),
                                Vector2(r.xMax(), r.m_YMin)};
    const Vector2 uvs[4] = {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)};
    for (int i = 0; i < 4; ++i)
    {
        vert.position = Vector3{corners[i].x, corners[i].y, 0.0f};
        vert.uv0 = uvs[i];
        vbo->Add(vert);
    }
}

Rect Graphic::GetPixelAdjustedRect()
{
    Canvas* c = get_canvas();
    // The canvas can be missing or destroyed; the plain rectangle is used then, just as when the
    // canvas does not ask for pixel-perfect placement. PixelAdjustPoint makes the same choice for
    // a single point.
    if (brask::IsAlive(c) && c->get_pixelPerfect())
        return RectTransformUtility::PixelAdjustRect(get_rectTransform(), c);
    return get_rectTransform()->get_rect();
}

Vector2 Graphic::PixelAdjustPoint(Vector2 point)
{
    Canvas* c = get_canvas();
    if (brask::IsAlive(c) && c->get_pixelPerfect())
        return RectTransformUtility::PixelAdjustPoint(point, get_transform(), c);
    return point;
}

// Climbs from this object towards the root and asks the groups and raycast filters on each level.
// The first refusal ends the walk with false, and a point that nobody refuses counts as a hit. The
// graphic's own rectangle is not tested here.
bool Graphic::Raycast(Vector2 sp, Camera* eventCamera)
{
    // Declared outside the loop because a group's choice has to hold for all the levels above it.
    bool ignoreParentGroups = false;
    for (brask::Ref<Transform> t = get_transform(); t != nullptr; t = t->get_parent())
    {
        ComponentListPool::List* components = ComponentsOf(t.Get());
        bool refused = false;
        for (int32_t i = 0; i < components->get_Count() && !refused; ++i)
        {
            Component* c = components->get_Item(i);
            if (brask_class_is_subclass_of(brask_object_get_class(c), CanvasGroup::StaticClass(), false))
            {
                // A group that ignores its parents hides the groups above it, never other filters.
                if (ignoreParentGroups)
                    continue;
                // Read before the group's own answer, which still counts. Suppose a child group
                // ignores its parents: if it refuses the point, the result is false; if it
                // accepts, a refusing group on the parent is skipped, but a refusing filter of
                // another kind on that parent still makes the result false.
                ignoreParentGroups = static_cast<CanvasGroup*>(c)->get_ignoreParentGroups();
                refused = !static_cast<CanvasGroup*>(c)->IsRaycastLocationValid(sp, nullptr);
                continue;
            }
            if (Implements(c, ICanvasRaycastFilter::StaticClass()))
                refused = !ICanvasRaycastFilter::CallIsRaycastLocationValid(c, sp, eventCamera);
        }
        // Released before the test below, so that the early return gives the list back to the pool
        // too.
        ComponentListPool::Release(components);
        if (refused)
            return false;
    }
    return true;
}

void Graphic::CacheCanvas()
{
    CanvasListPool::List* list = CanvasListPool::Get();
    get_gameObject()->GetComponentsInParent<Canvas>(false, list);
    if (list->get_Count() > 0)
        m_Canvas = list->get_Item(0);
    CanvasListPool::Release(list);
}

// OnEnable and OnDisable both end with this call, after registry and layout have been dealt with.
// It passes no state, so a listener has to find out for itself whether the graphic went on or off.
void Graphic::SendGraphicEnabledDisabled()
{
    ComponentListPool::List* components = ComponentsOf(this);
    for (int32_t i = 0; i < components->get_Count(); ++i)
    {
        Component* c = components->get_Item(i);
        if (Implements(c, IGraphicEnabledDisabled::StaticClass()))
            IGraphicEnabledDisabled::CallOnSiblingGraphicEnabledDisabled(c);
    }
    ComponentListPool::Release(components);
}

void Graphic::OnEnable()
{
    // Looked up afresh because the object may have moved while it was inactive, when
    // OnTransformParentChanged does nothing. It has to come before the registration, which files
    // the graphic under this canvas.
    CacheCanvas();
    GraphicRegistry::RegisterGraphicForCanvas(get_canvas(), this);
    // Has to be in place before the rebuild queued by SetAllDirty runs, since get_mainTexture
    // returns the shared field as it stands.
    if (s_WhiteTexture.Get() == nullptr)
        s_WhiteTexture = Texture2D::get_whiteTexture();
    SetAllDirty();
    SendGraphicEnabledDisabled();
}

void Graphic::OnDisable()
{
    // Leaving the set takes the graphic out of the canvas's list, and leaving the update registry
    // withdraws a rebuild that is still queued.
    GraphicRegistry::UnregisterGraphicForCanvas(get_canvas(), this);
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(AsElement());
    // The renderer holds its own copy of the vertices, so it has to be told to drop them. It may
    // already be destroyed when the whole object is being torn down, hence the check.
    if (CanvasRenderer* r = get_canvasRenderer(); brask::IsAlive(r))
        r->Clear();
    // Calls LayoutRebuilder directly because SetLayoutDirty returns early for an inactive graphic,
    // and the surrounding layout still has to close the gap.
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
    SendGraphicEnabledDisabled();
}

void Graphic::OnRectTransformDimensionsChange()
{
    if (!get_gameObject()->get_activeInHierarchy())
        return;
    // A size change during a layout pass is a result of that pass, so marking layout again would
    // ask for another one from inside it. The mesh depends on the rectangle, so the vertices are
    // marked in both cases.
    if (CanvasUpdateRegistry::IsRebuildingLayout())
    {
        SetVerticesDirty();
        return;
    }
    SetVerticesDirty();
    SetLayoutDirty();
}

void Graphic::OnBeforeTransformParentChanged()
{
    // At this point m_Canvas still names the old canvas and the object still sits under its old
    // parent. Both the removal from the set and the layout mark need that;
    // OnTransformParentChanged then does the same for the new place.
    GraphicRegistry::UnregisterGraphicForCanvas(get_canvas(), this);
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
}

void Graphic::OnTransformParentChanged()
{
    if (!IsActive())
        return;
    CacheCanvas();
    GraphicRegistry::RegisterGraphicForCanvas(get_canvas(), this);
    SetAllDirty();
}

void Graphic::OnCanvasHierarchyChanged()
{
    if (!IsActive())
        return;
    // Saved first because CacheCanvas overwrites m_Canvas, and the old set can only be found
    // through the old canvas. If the canvas turns out to be the same, the registration is left
    // alone.
    brask::Ref<Canvas> previous = m_Canvas;
    CacheCanvas();
    if (previous == m_Canvas)
        return;
    GraphicRegistry::UnregisterGraphicForCanvas(previous.Get(), this);
    GraphicRegistry::RegisterGraphicForCanvas(get_canvas(), this);
}

void Graphic::CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha)
{
    CrossFadeColor(targetColor, duration, ignoreTimeScale, useAlpha, true);
}

void Graphic::CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB)
{
    brask::Ref<CanvasRenderer> renderer = get_canvasRenderer();
    if (renderer == nullptr || (!useRGB && !useAlpha))
        return;
    // The fade starts from the tint the renderer has now, not from m_Color, so one begun in the
    // middle of another continues from the colour on screen.
    const Color current = renderer->GetColor();
    // All four channels are compared whatever the mode. CrossFadeAlpha to 1 on a renderer at (1,
    // 1, 1, 1) has the target (0, 0, 0, 1), which differs, so a tween is started.
    if (current.r == targetColor.r && current.g == targetColor.g && current.b == targetColor.b &&
        current.a == targetColor.a)
        return;
    using Mode = CoroutineTween::ColorTween::ColorTweenMode;
    // Neither flag set has already returned above, so the last case means alpha alone.
    const Mode mode = useRGB && useAlpha ? Mode::All : (useRGB ? Mode::RGB : Mode::Alpha);
    CoroutineTween::ColorTween tween{};
    tween.m_Duration = duration;
    tween.m_StartColor = current;
    tween.m_TargetColor = targetColor;
    tween.m_TweenMode = mode;
    tween.m_IgnoreTimeScale = ignoreTimeScale;
    // Looked up once and reused by later fades. The delegate is bound to the renderer, so tween
    // steps call its SetColor directly and neither touch m_Color nor queue a rebuild.
    static BraskMethod* const setColor = brask_class_get_method_from_name(CanvasRenderer::StaticClass(), "SetColor", 1);
    tween.AddOnChangedCallback(Events::KestoAction<Color>::Create(renderer.Get(), setColor));
    m_ColorTweenRunner->StartTween(tween);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale)
{
    // The zeros for red, green and blue are fillers: with useRGB false the tween runs in Alpha
    // mode.
    CrossFadeColor(Color(0, 0, 0, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::Register(brask::ClassBuilder<Graphic>& c)
{
    using Self = Graphic;
    // The names get_transform and IsDestroyed lead to the Element wrappers, which forward to the
    // inherited methods. CrossFadeColor is listed twice, and Overload picks each version by its
    // signature, because the bare member name would be ambiguous.
    c.Name("KestoEngine.UI", "Graphic", kPackageImage)
        .Flags(BRASK_CLASS_ABSTRACT)
        .Attribute(DisallowMultipleComponent::StaticClass())
        .Attribute(ExecuteInEditMode::StaticClass())
        .Implements(ICanvasElement::StaticClass())
        .Field("m_Material", &Self::m_Material, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Color", &Self::m_Color, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_RectTransform", &Self::m_RectTransform, BRASK_FIELD_PRIVATE)
        .Field("m_CanvasRender", &Self::m_CanvasRender, BRASK_FIELD_PRIVATE)
        .Field("m_Canvas", &Self::m_Canvas, BRASK_FIELD_PRIVATE)
        .Field("m_VertsDirty", &Self::m_VertsDirty, BRASK_FIELD_PRIVATE)
        .Field("m_MaterialDirty", &Self::m_MaterialDirty, BRASK_FIELD_PRIVATE)
        .Field("m_OnDirtyLayoutCallback", &Self::m_OnDirtyLayoutCallback, BRASK_FIELD_FAMILY)
        .Field("m_OnDirtyVertsCallback", &Self::m_OnDirtyVertsCallback, BRASK_FIELD_FAMILY)
        .Field("m_OnDirtyMaterialCallback", &Self::m_OnDirtyMaterialCallback, BRASK_FIELD_FAMILY)
        .Field("m_ColorTweenRunner", &Self::m_ColorTweenRunner, BRASK_FIELD_PRIVATE | BRASK_FIELD_INIT_ONLY)
        .Constructor(&Self::Ctor)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnRectTransformDimensionsChange", &Self::OnRectTransformDimensionsChange)
        .Method("OnBeforeTransformParentChanged", &Self::OnBeforeTransformParentChanged)
        .Method("OnTransformParentChanged", &Self::OnTransformParentChanged)
        .Method("OnDidApplyAnimationProperties", &Self::OnDidApplyAnimationProperties)
        .Method("OnCanvasHierarchyChanged", &Self::OnCanvasHierarchyChanged)
        .Method("Rebuild", &Self::Rebuild)
        .Method("get_transform", &Self::get_transformElement)
        .Method("IsDestroyed", &Self::IsDestroyedElement)
        .Method("SetAllDirty", &Self::SetAllDirty)
        .Method("SetLayoutDirty", &Self::SetLayoutDirty)
        .Method("SetVerticesDirty", &Self::SetVerticesDirty)
        .Method("SetMaterialDirty", &Self::SetMaterialDirty)
        .Method("get_defaultMaterial", &Self::get_defaultMaterial)
        .Method("get_material", &Self::get_material)
        .Method("set_material", &Self::set_material)
        .Method("get_materialForRendering", &Self::get_materialForRendering)
        .Method("get_mainTexture", &Self::get_mainTexture)
        .Method("UpdateGeometry", &Self::UpdateGeometry)
        .Method("UpdateMaterial", &Self::UpdateMaterial)
        .Method("OnFillVBO", &Self::OnFillVBO)
        .Method("SetNativeSize", &Self::SetNativeSize)
        .Method("Raycast", &Self::Raycast)
        .Method("get_color", &Self::get_color)
        .Method("set_color", &Self::set_color)
        .Method("get_depth", &Self::get_depth)
        .Method("get_rectTransform", &Self::get_rectTransform)
        .Method("get_canvas", &Self::get_canvas)
        .Method("get_canvasRenderer", &Self::get_canvasRenderer)
        .Method("get_defaultGraphicMaterial", &Self::get_defaultGraphicMaterial)
        .Method("RegisterDirtyLayoutCallback", &Self::RegisterDirtyLayoutCallback)
        .Method("UnregisterDirtyLayoutCallback", &Self::UnregisterDirtyLayoutCallback)
        .Method("RegisterDirtyVerticesCallback", &Self::RegisterDirtyVerticesCallback)
        .Method("UnregisterDirtyVerticesCallback", &Self::UnregisterDirtyVerticesCallback)
        .Method("RegisterDirtyMaterialCallback", &Self::RegisterDirtyMaterialCallback)
        .Method("UnregisterDirtyMaterialCallback", &Self::UnregisterDirtyMaterialCallback)
        .Method("GetPixelAdjustedRect", &Self::GetPixelAdjustedRect)
        .Method("PixelAdjustPoint", &Self::PixelAdjustPoint)
        .Method("CrossFadeColor", brask::Overload<void(Color, float, bool, bool)>(&Self::CrossFadeColor))
        .Method("CrossFadeColor", brask::Overload<void(Color, float, bool, bool, bool)>(&Self::CrossFadeColor))
        .Method("CrossFadeAlpha", &Self::CrossFadeAlpha);
    // The engine adds what a graphic draws through and lays out with.
    AddClassAttribute(c, RequireComponent::New(TypeOf<CanvasRenderer>(), TypeOf<RectTransform>()));
}

GraphicRegistry* GraphicRegistry::get_instance()
{
    if (s_Registry.Get() == nullptr)
    {
        GraphicRegistry* r = brask::NewObject<GraphicRegistry>();
        r->m_Graphics = System::Collections::Generic::Dictionary<brask::Ref<Canvas>, brask::Ref<GraphicSet>>::New();
        // Stored only once m_Graphics is set, so the other methods can use the dictionary without
        // testing it.
        s_Registry = r;
    }
    return s_Registry.Get();
}

void GraphicRegistry::ResetForTests()
{
    // Graphics that were enabled before the reset are listed again only when they next register.
    s_Registry = nullptr;
    s_EmptyList = nullptr;
}

GraphicRegistry::GraphicSet* GraphicRegistry::SetFor(Canvas* canvas)
{
    brask::Ref<GraphicSet> set;
    // Null stands both for a missing or destroyed canvas and for one without a set. The canvas is
    // tested before the lookup because a dictionary does not accept a null key.
    if (brask::IsAlive(canvas) && get_instance()->m_Graphics->TryGetValue(canvas, set))
        return set.Get();
    return nullptr;
}

void GraphicRegistry::RegisterGraphicForCanvas(Canvas* c, Graphic* graphic)
{
    if (!brask::IsAlive(c))
        return;
    GraphicSet* set = SetFor(c);
    if (set == nullptr)
    {
        // A set is created with the first graphic of a canvas and stays in the dictionary after
        // its last graphic has left.
        set = GraphicSet::New();
        get_instance()->m_Graphics->Add(c, set);
    }
    set->Add(graphic);
}

void GraphicRegistry::UnregisterGraphicForCanvas(Canvas* c, Graphic* graphic)
{
    if (GraphicSet* set = SetFor(c))
        set->Remove(graphic);
}

brask::Object* GraphicRegistry::GetGraphicsForCanvas(Canvas* canvas)
{
    // The return type is the common base because the two results differ in type: an IndexedSet or
    // a List. The empty list is shared by all canvases without a set, so anything added to it
    // would show up under each of them.
    if (GraphicSet* set = SetFor(canvas))
        return set;
    if (s_EmptyList.Get() == nullptr)
        s_EmptyList = GraphicList::New();
    return s_EmptyList.Get();
}

int32_t GraphicRegistry::CountForCanvas(Canvas* canvas)
{
    GraphicSet* set = SetFor(canvas);
    return set != nullptr ? set->get_Count() : 0;
}

Graphic* GraphicRegistry::GraphicForCanvasAt(Canvas* canvas, int32_t index)
{
    // The index has to be below CountForCanvas for the same canvas. That also ensures that a set
    // exists, which is not tested here.
    return SetFor(canvas)->get_Item(index);
}

void GraphicRegistry::Register(brask::ClassBuilder<GraphicRegistry>& c)
{
    using Self = GraphicRegistry;
    c.Name("KestoEngine.UI", "GraphicRegistry", kPackageImage)
        .Field("m_Graphics", &Self::m_Graphics, BRASK_FIELD_PRIVATE | BRASK_FIELD_INIT_ONLY)
        .Method("get_instance", &Self::get_instance)
        .Method("RegisterGraphicForCanvas", &Self::RegisterGraphicForCanvas)
        .Method("UnregisterGraphicForCanvas", &Self::UnregisterGraphicForCanvas)
        .Method("GetGraphicsForCanvas", &Self::GetGraphicsForCanvas);
}
} // namespace KestoEngine::UI

namespace KestoEngine::UI
{
// The classes of this file, for the library's registration list.
void RegisterGraphicClasses()
{
    brask::ClassOf<Graphic>();
}
} // namespace KestoEngine::UI
