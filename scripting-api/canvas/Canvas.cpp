// Script side of KestoEngine.Canvas, CanvasGroup, CanvasRenderer and UIVertex: members through
// internal calls, the will-render event and the vertex-count guard.
#include "scripting-api/canvas/Canvas.h"

#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/services/Debug.h"

// The internal call returns this enum directly, so the underlying type named here has to agree
// with the C++ enum.
BRASK_ENUM_REGISTER(KestoEngine::RenderMode)
{
    c.Name("KestoEngine", "RenderMode", brask::kEngineImage).EnumOf<int32_t>();
}

namespace KestoEngine
{
namespace
{
using Handle = brask::Object*;
using VertexList = System::Collections::Generic::List<UIVertex>;
// Pairs a C++ function signature with the name of an internal call. The name is only a string, so
// the compiler can't check the signature against the native function; both have to be changed
// together.
#define KESTO_CANVAS_SLOT(Var, Sig, Name) ICallSlot<Sig> Var{nullptr, Name};
KESTO_CANVAS_SLOT(s_RenderMode, RenderMode (*)(Handle), "KestoEngine.Canvas::get_renderMode")
KESTO_CANVAS_SLOT(s_IsRoot, bool (*)(Handle), "KestoEngine.Canvas::get_isRootCanvas")
KESTO_CANVAS_SLOT(s_GetScale, float (*)(Handle), "KestoEngine.Canvas::get_scaleFactor")
KESTO_CANVAS_SLOT(s_SetScale, void (*)(Handle, float), "KestoEngine.Canvas::set_scaleFactor")
KESTO_CANVAS_SLOT(s_GetRefPixels, float (*)(Handle), "KestoEngine.Canvas::get_referencePixelsPerUnit")
KESTO_CANVAS_SLOT(s_SetRefPixels, void (*)(Handle, float), "KestoEngine.Canvas::set_referencePixelsPerUnit")
KESTO_CANVAS_SLOT(s_PixelPerfect, bool (*)(Handle), "KestoEngine.Canvas::get_pixelPerfect")
KESTO_CANVAS_SLOT(s_WorldCamera, Camera* (*)(Handle), "KestoEngine.Canvas::get_worldCamera")
KESTO_CANVAS_SLOT(s_RenderOrder, int32_t (*)(Handle), "KestoEngine.Canvas::get_renderOrder")
KESTO_CANVAS_SLOT(s_DefaultMaterial, Material* (*)(), "KestoEngine.Canvas::GetDefaultCanvasMaterial")
KESTO_CANVAS_SLOT(s_DefaultTextMaterial, Material* (*)(), "KestoEngine.Canvas::GetDefaultCanvasTextMaterial")
KESTO_CANVAS_SLOT(s_SortingOrder, int32_t (*)(Handle), "KestoEngine.Canvas::get_sortingOrder")
KESTO_CANVAS_SLOT(s_SortingLayer, int32_t (*)(Handle), "KestoEngine.Canvas::get_cachedSortingLayerValue")
KESTO_CANVAS_SLOT(s_Interactable, bool (*)(Handle), "KestoEngine.CanvasGroup::get_interactable")
KESTO_CANVAS_SLOT(s_BlocksRaycasts, bool (*)(Handle), "KestoEngine.CanvasGroup::get_blocksRaycasts")
KESTO_CANVAS_SLOT(s_IgnoreParent, bool (*)(Handle), "KestoEngine.CanvasGroup::get_ignoreParentGroups")
KESTO_CANVAS_SLOT(s_SetColor, void (*)(Handle, Color*), "KestoEngine.CanvasRenderer::INTERNAL_CALL_SetColor")
KESTO_CANVAS_SLOT(s_GetColor, Color (*)(Handle), "KestoEngine.CanvasRenderer::GetColor")
KESTO_CANVAS_SLOT(s_SetIsMask, void (*)(Handle, bool), "KestoEngine.CanvasRenderer::set_isMask")
KESTO_CANVAS_SLOT(s_SetMaterial, void (*)(Handle, Material*, Texture*), "KestoEngine.CanvasRenderer::SetMaterial")
KESTO_CANVAS_SLOT(s_Clear, void (*)(Handle), "KestoEngine.CanvasRenderer::Clear")
KESTO_CANVAS_SLOT(s_Depth, int32_t (*)(Handle), "KestoEngine.CanvasRenderer::get_absoluteDepth")
KESTO_CANVAS_SLOT(s_SetVerticesList, void (*)(Handle, brask::Object*),
                  "KestoEngine.CanvasRenderer::SetVerticesInternal")
KESTO_CANVAS_SLOT(s_SetVerticesArray, void (*)(Handle, brask::Object*, int32_t),
                  "KestoEngine.CanvasRenderer::SetVerticesInternalArray")
#undef KESTO_CANVAS_SLOT

brask::StaticRef<Canvas::WillRenderCanvases> s_WillRenderCanvases;

// Shared by both SetVertices overloads. The renderer is passed along as the log entry's context
// object.
void WarnTooManyVertices(CanvasRenderer* renderer)
{
    Debug::LogWarning(
        brask_string_new_wrapper("Number of vertices set exceeds 65535, rendering of this element will be skipped"),
        renderer);
}
} // namespace

// Value initialisation zeroes the whole vertex first, so a field added later starts at zero unless
// it is set here. The result is an opaque white vertex at the origin, with its normal along -z and
// its tangent along +x.
UIVertex UIVertex::simpleVert()
{
    UIVertex v{};
    v.position = Vector3{0, 0, 0};
    v.normal = Vector3{0, 0, -1};
    v.tangent = Vector4{1, 0, 0, -1};
    v.color = Color32(255, 255, 255, 255);
    v.uv0 = Vector2(0, 0);
    v.uv1 = Vector2(0, 0);
    return v;
}

// Nothing is stored on the script side: the slot supplies the native function and `this` goes
// along as the handle, so each read asks the engine again. The other property getters here work
// the same way.
RenderMode Canvas::get_renderMode()
{
    return s_RenderMode.Get()(this);
}
bool Canvas::get_isRootCanvas()
{
    return s_IsRoot.Get()(this);
}
float Canvas::get_scaleFactor()
{
    return s_GetScale.Get()(this);
}
// The value is passed on as it is; no range is enforced at this level.
void Canvas::set_scaleFactor(float value)
{
    s_SetScale.Get()(this, value);
}
float Canvas::get_referencePixelsPerUnit()
{
    return s_GetRefPixels.Get()(this);
}
void Canvas::set_referencePixelsPerUnit(float value)
{
    s_SetRefPixels.Get()(this, value);
}
bool Canvas::get_pixelPerfect()
{
    return s_PixelPerfect.Get()(this);
}
Camera* Canvas::get_worldCamera()
{
    return s_WorldCamera.Get()(this);
}
// Takes no handle, as its slot's signature shows: the material does not depend on a particular
// canvas.
Material* Canvas::GetDefaultCanvasMaterial()
{
    return s_DefaultMaterial.Get()();
}
Material* Canvas::GetDefaultCanvasTextMaterial()
{
    return s_DefaultTextMaterial.Get()();
}
int32_t Canvas::get_renderOrder()
{
    return s_RenderOrder.Get()(this);
}
int32_t Canvas::get_sortingOrder()
{
    return s_SortingOrder.Get()(this);
}
int32_t Canvas::get_cachedSortingLayerValue()
{
    return s_SortingLayer.Get()(this);
}

// As in .NET, combining delegates yields a new one and leaves the old unchanged, so the result has
// to be stored back for the subscription to take effect. The event is shared by all canvases.
void Canvas::add_willRenderCanvases(WillRenderCanvases* value)
{
    s_WillRenderCanvases =
        static_cast<WillRenderCanvases*>(System::MulticastDelegate::Combine(s_WillRenderCanvases.Get(), value));
}
// Removing the last handler leaves a null reference, which SendWillRenderCanvases tests for.
// Removing one that was not added changes nothing.
void Canvas::remove_willRenderCanvases(WillRenderCanvases* value)
{
    s_WillRenderCanvases =
        static_cast<WillRenderCanvases*>(System::MulticastDelegate::Remove(s_WillRenderCanvases.Get(), value));
}
void Canvas::SendWillRenderCanvases()
{
    // The delegate is read once. A handler that subscribes or unsubscribes while it runs replaces
    // the stored delegate, not the one being invoked, so the change counts from the next send.
    if (WillRenderCanvases* d = s_WillRenderCanvases.Get())
        d->Invoke();
}
// The event is static and outlives any single canvas, so handlers left by one test would otherwise
// run in the next.
void Canvas::ResetWillRenderCanvasesForTests()
{
    s_WillRenderCanvases = nullptr;
}

bool CanvasGroup::get_interactable()
{
    return s_Interactable.Get()(this);
}
bool CanvasGroup::get_blocksRaycasts()
{
    return s_BlocksRaycasts.Get()(this);
}
bool CanvasGroup::get_ignoreParentGroups()
{
    return s_IgnoreParent.Get()(this);
}

void CanvasRenderer::SetColor(Color color)
{
    // This internal call takes the colour by address, while GetColor returns one by value. The
    // address is that of the by-value parameter, which lives only until this call returns.
    s_SetColor.Get()(this, &color);
}
Color CanvasRenderer::GetColor()
{
    return s_GetColor.Get()(this);
}
void CanvasRenderer::set_isMask(bool value)
{
    s_SetIsMask.Get()(this, value);
}
void CanvasRenderer::SetMaterial(Material* material, Texture* texture)
{
    s_SetMaterial.Get()(this, material, texture);
}
void CanvasRenderer::Clear()
{
    s_Clear.Get()(this);
}
int32_t CanvasRenderer::get_absoluteDepth()
{
    return s_Depth.Get()(this);
}

// A list with more than kMaxVertices entries is emptied, which the caller sees in its own list.
// The internal call is still made, then with no vertices. Exactly kMaxVertices passes, and a null
// list skips the test and is handed on as null.
void CanvasRenderer::SetVertices(VertexList* vertices)
{
    if (vertices != nullptr && vertices->get_Count() > kMaxVertices)
    {
        WarnTooManyVertices(this);
        vertices->Clear();
    }
    SetVerticesInternal(vertices);
}

// Unlike the list form, this leaves the caller's array untouched; only the count handed on drops
// to 0. The limit is applied to `size`, not to the array's length, so a larger array with a small
// `size` passes.
void CanvasRenderer::SetVertices(brask::Array<UIVertex>* vertices, int32_t size)
{
    if (size > kMaxVertices)
    {
        WarnTooManyVertices(this);
        size = 0;
    }
    SetVerticesInternalArray(vertices, size);
}

// Goes straight to the engine without the vertex limit, which SetVertices applies first.
void CanvasRenderer::SetVerticesInternal(VertexList* vertices)
{
    s_SetVerticesList.Get()(this, vertices);
}

// The count travels separately, because an array, unlike a list, may be only partly filled.
void CanvasRenderer::SetVerticesInternalArray(brask::Array<UIVertex>* vertices, int32_t size)
{
    s_SetVerticesArray.Get()(this, vertices, size);
}

void UIVertex::Register(brask::ClassBuilder<UIVertex>& c)
{
    // The strings are the names scripts see, and the member pointers tie them to the C++ fields,
    // so renaming a C++ member must leave its string alone. simpleVert is registered under a
    // getter name, since scripts read it as a property.
    c.Name("KestoEngine", "UIVertex", brask::kEngineImage)
        .Field("position", &UIVertex::position)
        .Field("normal", &UIVertex::normal)
        .Field("color", &UIVertex::color)
        .Field("uv0", &UIVertex::uv0)
        .Field("uv1", &UIVertex::uv1)
        .Field("tangent", &UIVertex::tangent)
        .Method("get_simpleVert", &UIVertex::simpleVert);
}

void Canvas::WillRenderCanvases::Register(brask::ClassBuilder<WillRenderCanvases>& c)
{
    // The plus sign marks a nested type, as in .NET reflection names: WillRenderCanvases inside
    // Canvas.
    c.Name("KestoEngine", "Canvas+WillRenderCanvases", brask::kEngineImage)
        .Flags(BRASK_CLASS_SEALED)
        .Method("Invoke", &WillRenderCanvases::Invoke);
}

void Canvas::Register(brask::ClassBuilder<Canvas>& c)
{
    using Self = Canvas;
    // Property and event accessors are registered under their get_, set_, add_ and remove_ names.
    // ResetWillRenderCanvasesForTests is left out, so it can be called from C++ only.
    c.Name("KestoEngine", "Canvas", brask::kEngineImage)
        .Method("get_renderMode", &Self::get_renderMode)
        .Method("get_isRootCanvas", &Self::get_isRootCanvas)
        .Method("get_scaleFactor", &Self::get_scaleFactor)
        .Method("set_scaleFactor", &Self::set_scaleFactor)
        .Method("get_referencePixelsPerUnit", &Self::get_referencePixelsPerUnit)
        .Method("set_referencePixelsPerUnit", &Self::set_referencePixelsPerUnit)
        .Method("get_pixelPerfect", &Self::get_pixelPerfect)
        .Method("get_worldCamera", &Self::get_worldCamera)
        .Method("get_renderOrder", &Self::get_renderOrder)
        .Method("GetDefaultCanvasMaterial", &Self::GetDefaultCanvasMaterial)
        .Method("GetDefaultCanvasTextMaterial", &Self::GetDefaultCanvasTextMaterial)
        .Method("get_sortingOrder", &Self::get_sortingOrder)
        .Method("get_cachedSortingLayerValue", &Self::get_cachedSortingLayerValue)
        .Method("add_willRenderCanvases", &Self::add_willRenderCanvases)
        .Method("remove_willRenderCanvases", &Self::remove_willRenderCanvases)
        .Method("SendWillRenderCanvases", &Self::SendWillRenderCanvases)
        .Method("ForceUpdateCanvases", &Self::ForceUpdateCanvases);
}

void CanvasGroup::Register(brask::ClassBuilder<CanvasGroup>& c)
{
    c.Name("KestoEngine", "CanvasGroup", brask::kEngineImage)
        .Method("get_interactable", &CanvasGroup::get_interactable)
        .Method("get_blocksRaycasts", &CanvasGroup::get_blocksRaycasts)
        .Method("get_ignoreParentGroups", &CanvasGroup::get_ignoreParentGroups)
        .Method("IsRaycastLocationValid", &CanvasGroup::IsRaycastLocationValid);
}

void CanvasRenderer::Register(brask::ClassBuilder<CanvasRenderer>& c)
{
    using Self = CanvasRenderer;
    // Both SetVertices forms share one script name and differ in their parameters; Overload picks
    // the C++ function, as its bare address would be ambiguous. The two internal forms are not
    // registered here, so script calls by these names pass the vertex limit.
    c.Name("KestoEngine", "CanvasRenderer", brask::kEngineImage)
        .Method("SetColor", &Self::SetColor)
        .Method("GetColor", &Self::GetColor)
        .Method("set_isMask", &Self::set_isMask)
        .Method("SetMaterial", &Self::SetMaterial)
        .Method("Clear", &Self::Clear)
        .Method("get_absoluteDepth", &Self::get_absoluteDepth)
        .Method("SetVertices", brask::Overload<void(VertexList*)>(&Self::SetVertices))
        .Method("SetVertices", brask::Overload<void(brask::Array<UIVertex>*, int32_t)>(&Self::SetVertices));
}
} // namespace KestoEngine
