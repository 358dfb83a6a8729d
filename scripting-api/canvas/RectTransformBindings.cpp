// Native bodies of KestoEngine.RectTransform: the five layout values and the rectangle, by
// reference into the script side's local (Vector2 and Rect have the engine types' layout).
#include <cstddef> // offsetof

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/canvas/Canvas.h"
#include "scripting-api/canvas/DrivenRectTransformTracker.h"
#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/events/Events.h"

namespace
{
::RectTransform& Self(BraskObject* self)
{
    // Yields a reference, for instance calls that need a live object behind the handle. Bodies
    // that accept an absent object use Optional further down, which yields a pointer instead.
    return ReadOnlyScriptingObjectOfType<::RectTransform>(self).GetReference();
}

// Writes straight into the zeroed Rect that the script getter declared, seen here as a Rectf.
void INTERNAL_get_rect(BraskObject* self, Rectf* value)
{
    *value = Self(self).GetRect();
}
// Each use makes a getter and setter pair from the engine's method names. Another layout value
// needs a line here, two rows in the call table, and a slot line and a property line on the script
// side.
#define KESTO_RECT_VECTOR_BODIES(Name, Getter, Setter) \
    void INTERNAL_get_##Name(BraskObject* self, Vector2f* value) \
    { \
        *value = Self(self).Getter(); \
    } \
    void INTERNAL_set_##Name(BraskObject* self, const Vector2f* value) \
    { \
        Self(self).Setter(*value); \
    }
KESTO_RECT_VECTOR_BODIES(anchorMin, GetAnchorMin, SetAnchorMin)
KESTO_RECT_VECTOR_BODIES(anchorMax, GetAnchorMax, SetAnchorMax)
KESTO_RECT_VECTOR_BODIES(anchoredPosition, GetAnchoredPosition, SetAnchoredPosition)
KESTO_RECT_VECTOR_BODIES(sizeDelta, GetSizeDelta, SetSizeDelta)
KESTO_RECT_VECTOR_BODIES(pivot, GetPivot, SetPivot)
#undef KESTO_RECT_VECTOR_BODIES

// The script side's RectTransform.Placement, field for field in the engine's types.
struct Placement
{
    // Order and types must follow the script struct exactly, because the script passes the address
    // of its own Placement and this struct is written over it.
    Vector3f localPosition;
    Quaternionf localRotation;
    Vector3f localScale;
    Vector2f anchorMin;
    Vector2f anchorMax;
    Vector2f anchoredPosition;
    Vector2f sizeDelta;
    Vector2f pivot;
};
// Compares the total size and the offset of the last field. Swapping two fields of the same type,
// such as anchorMin and anchorMax, changes neither, so their order has to be kept equal by hand.
static_assert(sizeof(Placement) == sizeof(KestoEngine::RectTransform::Placement) &&
                  offsetof(Placement, pivot) == offsetof(KestoEngine::RectTransform::Placement, pivot),
              "the placement layouts differ");
void INTERNAL_GetPlacement(BraskObject* self, Placement* value)
{
    // The handle is resolved once and then read eight times, where separate getters would cross
    // and resolve once per value.
    const ::RectTransform& t = Self(self);
    value->localPosition = t.GetLocalPosition();
    value->localRotation = t.GetLocalRotation();
    value->localScale = t.GetLocalScale();
    value->anchorMin = t.GetAnchorMin();
    value->anchorMax = t.GetAnchorMax();
    value->anchoredPosition = t.GetAnchoredPosition();
    value->sizeDelta = t.GetSizeDelta();
    value->pivot = t.GetPivot();
}

// The utility's bodies take null or destroyed objects as absent.
template <class T> T* Optional(BraskObject* o)
{
    // Gives a pointer that may be null, which is passed on as it is: the UI functions receive it
    // as "no transform" or "no canvas".
    return ReadOnlyScriptingObjectOfType<T>(o).GetPtr();
}
// The parameter order is that of the script slot: point, element, canvas, and the output address
// last.
void INTERNAL_CALL_PixelAdjustPoint(const Vector2f* point, BraskObject* element, BraskObject* canvas, Vector2f* output)
{
    *output = UI::PixelAdjustPoint(*point, Optional<::Transform>(element), Optional<::Canvas>(canvas));
}
bool INTERNAL_CALL_RectangleContainsScreenPoint(BraskObject* rect, const Vector2f* screenPoint, BraskObject* cam)
{
    // The engine function takes the point first while the script call passes the rect first, so
    // the arguments are reordered here.
    return UI::PointInRectangle(*screenPoint, Optional<::RectTransform>(rect), Optional<::Camera>(cam));
}
Rectf PixelAdjustRect(BraskObject* rect, BraskObject* canvas)
{
    // The result goes back by value, matching the script slot that returns a Rect, so it has no
    // output parameter.
    return UI::PixelAdjustRect(Optional<::RectTransform>(rect), Optional<::Canvas>(canvas));
}
} // namespace

namespace KestoEngine
{
// Ties the script RectTransform to the engine's class ID. The other classes are only requested,
// with the results dropped, and the event and canvas families follow through their own functions.
void RegisterCanvasScriptingClasses()
{
    Scripting::RegisterScriptClassForClassID(ClassID(RectTransform), RectTransform::StaticClass());
    RectTransformUtility::StaticClass();
    DrivenRectTransformTracker::StaticClass();
    brask::ClassOf<DrivenTransformProperties>();
    Events::RegisterEventScriptingClasses();
    RegisterCanvasFamilyScriptingClasses();
}

void RegisterCanvasInternalCalls()
{
    // The bodies write Rectf and Vector2f through addresses of the script's Rect and Vector2, so a
    // difference in size would overwrite neighbouring memory. The check covers size only, not
    // field order.
    static_assert(sizeof(Rect) == sizeof(Rectf) && sizeof(Vector2) == sizeof(Vector2f), "layouts differ");
    RegisterCanvasFamilyInternalCalls();
    // Pairs each call name with its body. The cast to const void* removes the signature, so the
    // compiler can't notice a body that differs from its slot's function type; change both
    // together.
    const struct
    {
        const char* name;
        const void* body;
    } calls[] = {
        {"KestoEngine.RectTransform::INTERNAL_get_rect", (const void*)&INTERNAL_get_rect},
        {"KestoEngine.RectTransformUtility::INTERNAL_CALL_PixelAdjustPoint",
         (const void*)&INTERNAL_CALL_PixelAdjustPoint},
        {"KestoEngine.RectTransformUtility::PixelAdjustRect", (const void*)&PixelAdjustRect},
        {"KestoEngine.RectTransformUtility::INTERNAL_CALL_RectangleContainsScreenPoint",
         (const void*)&INTERNAL_CALL_RectangleContainsScreenPoint},
        {"KestoEngine.RectTransform::INTERNAL_get_anchorMin", (const void*)&INTERNAL_get_anchorMin},
        {"KestoEngine.RectTransform::INTERNAL_set_anchorMin", (const void*)&INTERNAL_set_anchorMin},
        {"KestoEngine.RectTransform::INTERNAL_get_anchorMax", (const void*)&INTERNAL_get_anchorMax},
        {"KestoEngine.RectTransform::INTERNAL_set_anchorMax", (const void*)&INTERNAL_set_anchorMax},
        {"KestoEngine.RectTransform::INTERNAL_get_anchoredPosition", (const void*)&INTERNAL_get_anchoredPosition},
        {"KestoEngine.RectTransform::INTERNAL_set_anchoredPosition", (const void*)&INTERNAL_set_anchoredPosition},
        {"KestoEngine.RectTransform::INTERNAL_get_sizeDelta", (const void*)&INTERNAL_get_sizeDelta},
        {"KestoEngine.RectTransform::INTERNAL_set_sizeDelta", (const void*)&INTERNAL_set_sizeDelta},
        {"KestoEngine.RectTransform::INTERNAL_get_pivot", (const void*)&INTERNAL_get_pivot},
        {"KestoEngine.RectTransform::INTERNAL_set_pivot", (const void*)&INTERNAL_set_pivot},
        {"KestoEngine.RectTransform::INTERNAL_GetPlacement", (const void*)&INTERNAL_GetPlacement},
    };
    // The table is a local, but the names are string literals and the bodies are functions, so
    // both outlive this function.
    for (const auto& call : calls)
        mono_add_internal_call(call.name, call.body);
}
} // namespace KestoEngine
