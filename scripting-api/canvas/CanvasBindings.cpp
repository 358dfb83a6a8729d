// Native bodies of KestoEngine.Canvas, CanvasGroup and CanvasRenderer over the engine's canvas
// classes; values that belong to the root canvas come from the root.
#include <algorithm>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/UI/Canvas.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/canvas/Canvas.h"

namespace
{
using VertexList = System::Collections::Generic::List<KestoEngine::UIVertex>;

// Resolves the script object the runtime passes as self to the engine object behind it, and the
// instance bodies below go through it. T is the engine's class: in this unnamed namespace a plain
// Canvas means the global native type, while inside KestoEngine further down the same word means
// the script handle.
template <class T> T& Self(BraskObject* self)
{
    return ReadOnlyScriptingObjectOfType<T>(self).GetReference();
}

KestoEngine::RenderMode get_renderMode(BraskObject* self)
{
    // The cast carries the number over unchanged, so the engine's modes must be numbered like the
    // script enum: a native 2 reaches the script as WorldSpace.
    return static_cast<KestoEngine::RenderMode>(Self<Canvas>(self).GetRenderMode());
}
bool get_isRootCanvas(BraskObject* self)
{
    // Root means having no parent canvas; a nested canvas has one and yields false.
    return Self<Canvas>(self).GetParentCanvas() == nullptr;
}
float get_scaleFactor(BraskObject* self)
{
    return Self<Canvas>(self).GetScaleFactor();
}
void set_scaleFactor(BraskObject* self, float value)
{
    Self<Canvas>(self).SetScaleFactor(value);
}
float get_referencePixelsPerUnit(BraskObject* self)
{
    return Self<Canvas>(self).GetReferencePixelsPerUnit();
}
void set_referencePixelsPerUnit(BraskObject* self, float value)
{
    Self<Canvas>(self).SetReferencePixelsPerUnit(value);
}
bool get_pixelPerfect(BraskObject* self)
{
    return Self<Canvas>(self).GetPixelPerfect();
}
BraskObject* get_worldCamera(BraskObject* self)
{
    // The engine hands back a native camera, which a script can't hold, so its script wrapper is
    // returned instead.
    return Scripting::ScriptingWrapperFor(Self<Canvas>(self).GetCamera());
}
int32_t get_renderOrder(BraskObject* self)
{
    return Self<Canvas>(self).GetRenderOrder();
}
// Static in the script class, so there is no self parameter; adding one would shift the arguments
// the runtime passes.
BraskObject* GetDefaultCanvasMaterial()
{
    return Scripting::ScriptingWrapperFor(UI::GetDefaultUIMaterial());
}
BraskObject* GetDefaultCanvasTextMaterial()
{
    return Scripting::ScriptingWrapperFor(UI::GetDefaultUITextMaterial());
}
int32_t get_sortingOrder(BraskObject* self)
{
    return Self<Canvas>(self).GetSortingOrder();
}
int32_t get_cachedSortingLayerValue(BraskObject* self)
{
    return Self<Canvas>(self).GetCachedSortingLayerValue();
}
bool get_interactable(BraskObject* self)
{
    return Self<CanvasGroup>(self).GetInteractable();
}
bool get_blocksRaycasts(BraskObject* self)
{
    return Self<CanvasGroup>(self).GetBlocksRaycasts();
}
bool get_ignoreParentGroups(BraskObject* self)
{
    return Self<CanvasGroup>(self).GetIgnoreParentGroups();
}
// The colour arrives by address and is read as the engine's ColorRGBAf, although the script side
// holds its own Color type. The size assertion in RegisterCanvasFamilyInternalCalls guards that
// pairing.
void INTERNAL_CALL_SetColor(BraskObject* self, const ColorRGBAf* color)
{
    Self<CanvasRenderer>(self).SetColor(*color);
}
ColorRGBAf GetColor(BraskObject* self)
{
    return Self<CanvasRenderer>(self).GetColor();
}
void set_isMask(BraskObject* self, bool value)
{
    Self<CanvasRenderer>(self).SetIsMask(value);
}
void SetMaterial(BraskObject* self, BraskObject* material, BraskObject* texture)
{
    // An absent or destroyed argument passes none.
    Self<CanvasRenderer>(self).SetMaterial(Scripting::GetCachedPtrFromScriptingWrapper(material),
                                           Scripting::GetCachedPtrFromScriptingWrapper(texture));
}
void Clear(BraskObject* self)
{
    Self<CanvasRenderer>(self).Clear();
}
int32_t get_absoluteDepth(BraskObject* self)
{
    return Self<CanvasRenderer>(self).GetAbsoluteDepth();
}
// Uploads the whole list in one call. The 65,535 limit is not tested here; the header places that
// guard in CanvasRenderer::SetVertices.
void SetVerticesInternal(BraskObject* self, BraskObject* list)
{
    CanvasRenderer& renderer = Self<CanvasRenderer>(self);
    // An unchecked downcast: the caller must pass a list of UIVertex, because the elements are
    // handed on as such without conversion.
    auto* vertices = static_cast<VertexList*>(list);
    // The null test has to come first, since get_Count would otherwise run on a null list. Null
    // and empty end alike, with an upload of zero vertices.
    if (vertices == nullptr || vertices->get_Count() == 0)
    {
        renderer.SetVertices(nullptr, 0);
        return;
    }
    // The list's own storage, read in place.
    renderer.SetVertices(vertices->begin(), vertices->get_Count());
}
void SetVerticesInternalArray(BraskObject* self, BraskObject* array, int32_t size)
{
    CanvasRenderer& renderer = Self<CanvasRenderer>(self);
    // Unchecked as well, so the array's element type must be UIVertex.
    auto* vertices = static_cast<brask::Array<KestoEngine::UIVertex>*>(array);
    // A null array counts as length 0, which makes the clamp below give no vertices for a positive
    // size.
    const int64_t length = vertices != nullptr ? static_cast<int64_t>(vertices->Length()) : 0;
    // Caps the requested size at the array's real length, so the engine doesn't read past its end:
    // size 10 with an array of 4 uploads 4, and size 3 uploads 3. The comparison is done in 64
    // bits because the array length is first widened to int64_t.
    const int32_t count = static_cast<int32_t>(std::min<int64_t>(size, length));
    // Data is taken when there is something to upload, so a null array is not dereferenced here.
    renderer.SetVertices(count > 0 ? vertices->Data() : nullptr, count);
}
} // namespace

namespace KestoEngine
{
// Binds each script method name to its native body. The cast to const void* drops the function's
// type, so the compiler can't notice a body whose parameters or result differ from the script
// declaration; change both together.
void RegisterCanvasFamilyInternalCalls()
{
    // INTERNAL_CALL_SetColor and GetColor pass colours across without conversion, so a size
    // difference must stop the build. Equal size doesn't prove equal member order.
    static_assert(sizeof(Color) == sizeof(ColorRGBAf), "layouts differ");
    const struct
    {
        // Namespace, class and method in the form Mono looks up, with no parameter list, so the
        // list and array uploads need distinct names.
        const char* name;
        const void* body;
    } calls[] = {
        {"KestoEngine.Canvas::get_renderMode", (const void*)&get_renderMode},
        {"KestoEngine.Canvas::get_isRootCanvas", (const void*)&get_isRootCanvas},
        {"KestoEngine.Canvas::get_scaleFactor", (const void*)&get_scaleFactor},
        {"KestoEngine.Canvas::set_scaleFactor", (const void*)&set_scaleFactor},
        {"KestoEngine.Canvas::get_referencePixelsPerUnit", (const void*)&get_referencePixelsPerUnit},
        {"KestoEngine.Canvas::set_referencePixelsPerUnit", (const void*)&set_referencePixelsPerUnit},
        {"KestoEngine.Canvas::get_pixelPerfect", (const void*)&get_pixelPerfect},
        {"KestoEngine.Canvas::get_worldCamera", (const void*)&get_worldCamera},
        {"KestoEngine.Canvas::get_renderOrder", (const void*)&get_renderOrder},
        {"KestoEngine.Canvas::GetDefaultCanvasMaterial", (const void*)&GetDefaultCanvasMaterial},
        {"KestoEngine.Canvas::GetDefaultCanvasTextMaterial", (const void*)&GetDefaultCanvasTextMaterial},
        {"KestoEngine.Canvas::get_sortingOrder", (const void*)&get_sortingOrder},
        {"KestoEngine.Canvas::get_cachedSortingLayerValue", (const void*)&get_cachedSortingLayerValue},
        {"KestoEngine.CanvasGroup::get_interactable", (const void*)&get_interactable},
        {"KestoEngine.CanvasGroup::get_blocksRaycasts", (const void*)&get_blocksRaycasts},
        {"KestoEngine.CanvasGroup::get_ignoreParentGroups", (const void*)&get_ignoreParentGroups},
        {"KestoEngine.CanvasRenderer::INTERNAL_CALL_SetColor", (const void*)&INTERNAL_CALL_SetColor},
        {"KestoEngine.CanvasRenderer::GetColor", (const void*)&GetColor},
        {"KestoEngine.CanvasRenderer::set_isMask", (const void*)&set_isMask},
        {"KestoEngine.CanvasRenderer::SetMaterial", (const void*)&SetMaterial},
        {"KestoEngine.CanvasRenderer::Clear", (const void*)&Clear},
        {"KestoEngine.CanvasRenderer::get_absoluteDepth", (const void*)&get_absoluteDepth},
        {"KestoEngine.CanvasRenderer::SetVerticesInternal", (const void*)&SetVerticesInternal},
        {"KestoEngine.CanvasRenderer::SetVerticesInternalArray", (const void*)&SetVerticesInternalArray},
    };
    for (const auto& call : calls)
        mono_add_internal_call(call.name, call.body);
}

// Ties the engine's class IDs to the script classes, so a native object of one of these classes
// can be matched with its script type.
void RegisterCanvasFamilyScriptingClasses()
{
    Scripting::RegisterScriptClassForClassID(ClassID(Canvas), Canvas::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(CanvasGroup), CanvasGroup::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(CanvasRenderer), CanvasRenderer::StaticClass());
    // UIVertex and RenderMode are plain values with no engine class ID, so they get no mapping;
    // their class is just requested here and the result dropped.
    UIVertex::StaticClass();
    brask::ClassOf<RenderMode>();
}
} // namespace KestoEngine
