/*
 * Gives scripts a rect transform's layout values and builds the corner, edge, size, flip and
 * screen-point helpers on top of them. Each layout read or write goes through a named
 * internal-call slot, with the value passed by address, so the native side stays the only store
 * and nothing is cached here. Helpers therefore follow a read, change one component, write back
 * pattern, and every such step is a separate native call. The screen-point helpers chain: a ray is
 * made first, then cut with the rect's plane, then turned into local space. The one piece of state
 * kept here is the static event delegate shared by all rect transforms.
 */
#include "scripting-api/canvas/RectTransform.h"

#include "scripting-api/canvas/Canvas.h"
#include "scripting-api/rendering/Camera.h"

#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/services/Debug.h"

BRASK_ENUM_REGISTER(KestoEngine::RectTransform::Edge)
{
    c.Name("KestoEngine", "RectTransform+Edge", brask::kEngineImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::RectTransform::Axis)
{
    c.Name("KestoEngine", "RectTransform+Axis", brask::kEngineImage).EnumOf<int32_t>();
}

namespace KestoEngine
{
namespace
{
using Handle = brask::Object*;
// Each slot starts with a null function and the full name of the call. The part of the name before
// the parenthesis has to stay equal to the name registered in the bindings.
ICallSlot<void (*)(Handle, Rect*)> s_GetRect{nullptr,
                                             "KestoEngine.RectTransform::INTERNAL_get_rect(KestoEngine.Rect&)"};
// Makes one getter and one setter slot per layout value. The stringised name lands between the
// literals, so anchorMin gives
// "KestoEngine.RectTransform::INTERNAL_get_anchorMin(KestoEngine.Vector2&)".
#define KESTO_RECT_VECTOR_SLOTS(Name) \
    ICallSlot<void (*)(Handle, Vector2*)> s_Get_##Name{nullptr, "KestoEngine.RectTransform::INTERNAL_get_" #Name \
                                                                "(KestoEngine.Vector2&)"}; \
    ICallSlot<void (*)(Handle, Vector2*)> s_Set_##Name{nullptr, "KestoEngine.RectTransform::INTERNAL_set_" #Name \
                                                                "(KestoEngine.Vector2&)"};
KESTO_RECT_VECTOR_SLOTS(anchorMin)
KESTO_RECT_VECTOR_SLOTS(anchorMax)
KESTO_RECT_VECTOR_SLOTS(anchoredPosition)
KESTO_RECT_VECTOR_SLOTS(sizeDelta)
KESTO_RECT_VECTOR_SLOTS(pivot)
#undef KESTO_RECT_VECTOR_SLOTS
ICallSlot<void (*)(Vector2*, Handle, Handle, Vector2*)> s_PixelAdjustPoint{
    nullptr, "KestoEngine.RectTransformUtility::INTERNAL_CALL_PixelAdjustPoint"};
ICallSlot<bool (*)(Handle, Vector2*, Handle)> s_ContainsScreenPoint{
    nullptr, "KestoEngine.RectTransformUtility::INTERNAL_CALL_RectangleContainsScreenPoint"};
// Unlike its neighbours this call returns its Rect by value, so the script and engine rectangle
// types must agree in layout for the return as well.
ICallSlot<Rect (*)(Handle, Handle)> s_PixelAdjustRect{nullptr, "KestoEngine.RectTransformUtility::PixelAdjustRect"};
ICallSlot<void (*)(Handle, RectTransform::Placement*)> s_GetPlacement{
    nullptr, "KestoEngine.RectTransform::INTERNAL_GetPlacement"};

// Static, so subscribers hear about every driven rect transform, not one instance. It holds null
// while nobody is subscribed.
brask::StaticRef<RectTransform::ReapplyDrivenProperties> s_ReapplyDrivenProperties;

// Checked downcast used for parents and children: a null or a plain Transform gives null, which
// lets callers skip nodes that have no rect.
RectTransform* AsRectTransform(Transform* t)
{
    if (t == nullptr || !t->GetClass()->IsSubclassOf(RectTransform::StaticClass()))
        return nullptr;
    return static_cast<RectTransform*>(t);
}
} // namespace

void RectTransform::ReapplyDrivenProperties::Invoke(RectTransform* driven)
{
    // The argument array holds the object pointer itself, not the address of the parameter,
    // because the argument is a reference type.
    void* args[] = {driven};
    DynamicInvoke(args);
}

Rect RectTransform::get_rect()
{
    Rect r{};
    s_GetRect.Get()(this, &r);
    return r;
}
// The getter hands over a zeroed local to be filled; the setter passes the address of its by-value
// parameter, which lives until the call returns.
#define KESTO_RECT_VECTOR_PROPERTY(Name) \
    Vector2 RectTransform::get_##Name() \
    { \
        Vector2 v{}; \
        s_Get_##Name.Get()(this, &v); \
        return v; \
    } \
    void RectTransform::set_##Name(Vector2 value) \
    { \
        s_Set_##Name.Get()(this, &value); \
    }
KESTO_RECT_VECTOR_PROPERTY(anchorMin)
KESTO_RECT_VECTOR_PROPERTY(anchorMax)
KESTO_RECT_VECTOR_PROPERTY(anchoredPosition)
KESTO_RECT_VECTOR_PROPERTY(sizeDelta)
KESTO_RECT_VECTOR_PROPERTY(pivot)
#undef KESTO_RECT_VECTOR_PROPERTY

RectTransform::Placement RectTransform::GetPlacement()
{
    Placement p{};
    s_GetPlacement.Get()(this, &p);
    return p;
}

void RectTransform::add_reapplyDrivenProperties(ReapplyDrivenProperties* value)
{
    // Delegates are immutable, so Combine returns a delegate that must be stored back. With no
    // earlier subscriber the first operand is null and the result is just the new value.
    s_ReapplyDrivenProperties = static_cast<ReapplyDrivenProperties*>(
        System::MulticastDelegate::Combine(s_ReapplyDrivenProperties.Get(), value));
}

void RectTransform::remove_reapplyDrivenProperties(ReapplyDrivenProperties* value)
{
    // Removing the last subscriber leaves null here, which is the case SendReapplyDrivenProperties
    // tests for.
    s_ReapplyDrivenProperties = static_cast<ReapplyDrivenProperties*>(
        System::MulticastDelegate::Remove(s_ReapplyDrivenProperties.Get(), value));
}

void RectTransform::SendReapplyDrivenProperties(RectTransform* driven)
{
    // The delegate is read once into a local, so a handler that subscribes or unsubscribes during
    // the call changes the static field but not the list being invoked.
    if (ReapplyDrivenProperties* d = s_ReapplyDrivenProperties.Get())
        d->Invoke(driven);
}

void RectTransform::ResetReapplyDrivenPropertiesForTests()
{
    s_ReapplyDrivenProperties = nullptr;
}

// Writes the corners clockwise from bottom left, at z = 0. A rect with minimum (-50, -25), width
// 100 and height 50 gives (-50, -25), (-50, 25), (50, 25), (50, -25). It does no checks of its
// own: both callers make sure there are at least four elements first.
void RectTransform::FillLocalCorners(brask::Array<Vector3>* corners)
{
    const Rect r = get_rect();
    const float xMax = r.m_XMin + r.m_Width, yMax = r.m_YMin + r.m_Height;
    (*corners)[0] = Vector3{r.m_XMin, r.m_YMin, 0.0f};
    (*corners)[1] = Vector3{r.m_XMin, yMax, 0.0f};
    (*corners)[2] = Vector3{xMax, yMax, 0.0f};
    (*corners)[3] = Vector3{xMax, r.m_YMin, 0.0f};
}

void RectTransform::GetLocalCorners(brask::Array<Vector3>* fourCornersArray)
{
    // A bad array is logged and left untouched rather than raising an exception. Longer arrays are
    // accepted, and elements from index 4 on are not written.
    if (fourCornersArray == nullptr || fourCornersArray->Length() < 4)
    {
        Debug::LogError(brask_string_new_wrapper(
            "Calling GetLocalCorners with an array that is null or has less than 4 elements."));
        return;
    }
    FillLocalCorners(fourCornersArray);
}

void RectTransform::GetWorldCorners(brask::Array<Vector3>* fourCornersArray)
{
    if (fourCornersArray == nullptr || fourCornersArray->Length() < 4)
    {
        Debug::LogError(brask_string_new_wrapper(
            "Calling GetWorldCorners with an array that is null or has less than 4 elements."));
        return;
    }
    FillLocalCorners(fourCornersArray);
    // Converts in place: each slot is read as a local corner and then overwritten with its world
    // position, so the local fill has to come first.
    for (int i = 0; i < 4; ++i)
        (*fourCornersArray)[i] = TransformPoint((*fourCornersArray)[i]);
}

// Pins both anchors to one parent edge on the affected axis, then places the rect so that its near
// side lies inset units inside that edge. The other axis keeps its values, since each vector is
// read, changed in one component and written back.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    // Component 1 is y, used for Top and Bottom; Left and Right use component 0. The far edges,
    // Top and Right, anchor at 1 and the others at 0.
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    Vector2 v = get_anchorMin();
    v[axis] = anchor;
    set_anchorMin(v);
    v = get_anchorMax();
    v[axis] = anchor;
    set_anchorMax(v);
    Vector2 sizeDelta = get_sizeDelta();
    // With both anchors equal, the anchors span nothing on this axis, so sizeDelta is the size
    // itself.
    sizeDelta[axis] = size;
    set_sizeDelta(sizeDelta);
    Vector2 position = get_anchoredPosition();
    const float pivot = get_pivot()[axis];
    // The anchored position locates the pivot, so the pivot's share of the size is added to the
    // inset. With inset 10, size 100 and pivot 0.25, Left gives 10 + 25 = 35 and Right gives -10 -
    // 75 = -85, which puts the right side at -10.
    position[axis] = end ? -inset - (1.0f - pivot) * size : inset + size * pivot;
    set_anchoredPosition(position);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const int i = static_cast<int>(axis);
    Vector2 sizeDelta = get_sizeDelta();
    const float parent = GetParentSize()[i];
    // sizeDelta is what the rect adds to the span between its anchors, so that span is subtracted.
    // For a parent 200 wide, anchors 0.25 and 0.75 and a wanted size of 150, the result is 150 -
    // 100 = 50. Anchors are not changed.
    sizeDelta[i] = size - parent * (get_anchorMax()[i] - get_anchorMin()[i]);
    set_sizeDelta(sizeDelta);
}

Vector2 RectTransform::GetParentSize()
{
    brask::Ref<RectTransform> parent = AsRectTransform(get_parent());
    // Without a rect parent the size counts as zero, so SetSizeWithCurrentAnchors then stores the
    // requested size unchanged.
    if (parent == nullptr)
        return Vector2(0.0f, 0.0f);
    const Rect r = parent->get_rect();
    return Vector2(r.m_Width, r.m_Height);
}

// Mirrors a rect along one axis, where axis indexes the vector components: 0 for x, 1 for y. Only
// pivot, position and anchors change; sizeDelta is unaffected by a mirror.
void RectTransformUtility::FlipLayoutOnAxis(RectTransform* rect, int32_t axis, bool keepPositioning, bool recursive)
{
    if (brask::Ref<RectTransform>(rect) == nullptr)
        return;
    // Children are always flipped with keepPositioning false, whatever the caller chose for the
    // root, so their placement mirrors inside the parent. Children that aren't rect transforms are
    // skipped along with everything below them.
    if (recursive)
        for (int32_t i = 0; i < rect->get_childCount(); ++i)
            if (RectTransform* child = AsRectTransform(rect->GetChild(i)))
                FlipLayoutOnAxis(child, axis, false, true);
    Vector2 pivot = rect->get_pivot();
    pivot[axis] = 1.0f - pivot[axis];
    rect->set_pivot(pivot);
    if (keepPositioning)
        return;
    Vector2 position = rect->get_anchoredPosition();
    position[axis] = -position[axis];
    rect->set_anchoredPosition(position);
    Vector2 min = rect->get_anchorMin();
    Vector2 max = rect->get_anchorMax();
    // The old minimum is saved because both ends swap roles: anchors 0.2 and 0.5 become 0.5 and
    // 0.8, which keeps minimum below maximum.
    const float oldMin = min[axis];
    min[axis] = 1.0f - max[axis];
    max[axis] = 1.0f - oldMin;
    rect->set_anchorMin(min);
    rect->set_anchorMax(max);
}

// Swaps x and y of the layout values, turning a horizontal arrangement into a vertical one.
// keepPositioning still transposes pivot and size, and leaves out only the position and anchors.
void RectTransformUtility::FlipLayoutAxes(RectTransform* rect, bool keepPositioning, bool recursive)
{
    if (brask::Ref<RectTransform>(rect) == nullptr)
        return;
    if (recursive)
        for (int32_t i = 0; i < rect->get_childCount(); ++i)
            if (RectTransform* child = AsRectTransform(rect->GetChild(i)))
                FlipLayoutAxes(child, false, true);
    rect->set_pivot(GetTransposed(rect->get_pivot()));
    rect->set_sizeDelta(GetTransposed(rect->get_sizeDelta()));
    if (keepPositioning)
        return;
    rect->set_anchoredPosition(GetTransposed(rect->get_anchoredPosition()));
    rect->set_anchorMin(GetTransposed(rect->get_anchorMin()));
    rect->set_anchorMax(GetTransposed(rect->get_anchorMax()));
}

Vector2 RectTransformUtility::PixelAdjustPoint(Vector2 point, Transform* elementTransform, Canvas* canvas)
{
    Vector2 output{};
    s_PixelAdjustPoint.Get()(&point, elementTransform, canvas, &output);
    return output;
}

Rect RectTransformUtility::PixelAdjustRect(RectTransform* rectTransform, Canvas* canvas)
{
    return s_PixelAdjustRect.Get()(rectTransform, canvas);
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, Camera* cam)
{
    return s_ContainsScreenPoint.Get()(rect, &screenPoint, cam);
}

// Without a camera, screen coordinates are used as world x and y. The point (320, 240) on an
// unrotated rect at z = 0 is hit at distance 100, at (320, 240, 0).
Ray RectTransformUtility::ScreenPointToRay(Camera* cam, Vector2 screenPos)
{
    if (brask::Ref<Camera>(cam) != nullptr)
        return cam->ScreenPointToRay(Vector3{screenPos.x, screenPos.y, 0.0f});
    return Ray(Vector3{screenPos.x, screenPos.y, -100.0f}, Vector3{0.0f, 0.0f, 1.0f});
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screenPoint, Camera* cam,
                                                              Vector3& worldPoint)
{
    // The output is cleared before anything can fail, so a false result comes with a zero point.
    worldPoint = Vector3{0.0f, 0.0f, 0.0f};
    const Ray ray = ScreenPointToRay(cam, screenPoint);
    // The rect's plane passes through its position and faces its local -z direction. It is
    // unbounded, so a point outside the rectangle can still succeed; RectangleContainsScreenPoint
    // is the test for being inside.
    const Plane plane(rect->get_rotation() * Vector3{0.0f, 0.0f, -1.0f}, rect->get_position());
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter))
        return false;
    worldPoint = ray.GetPoint(enter);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint, Camera* cam,
                                                              Vector2& localPoint)
{
    localPoint = Vector2(0.0f, 0.0f);
    Vector3 world{};
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world))
        return false;
    // In the rect's own space the hit lies on its plane, so z carries no information and is
    // dropped.
    const Vector3 local = rect->InverseTransformPoint(world);
    localPoint = Vector2(local.x, local.y);
    return true;
}

void RectTransform::ReapplyDrivenProperties::Register(brask::ClassBuilder<ReapplyDrivenProperties>& c)
{
    c.Name("KestoEngine", "RectTransform+ReapplyDrivenProperties", brask::kEngineImage)
        .Flags(BRASK_CLASS_SEALED)
        .Method("Invoke", &ReapplyDrivenProperties::Invoke);
}

// Lists the members known by name to the script class. GetPlacement, FillLocalCorners and the test
// reset are not listed and are reached from C++ directly.
void RectTransform::Register(brask::ClassBuilder<RectTransform>& c)
{
    using Self = RectTransform;
    c.Name("KestoEngine", "RectTransform", brask::kEngineImage)
        .Method("get_rect", &Self::get_rect)
        .Method("get_anchorMin", &Self::get_anchorMin)
        .Method("set_anchorMin", &Self::set_anchorMin)
        .Method("get_anchorMax", &Self::get_anchorMax)
        .Method("set_anchorMax", &Self::set_anchorMax)
        .Method("get_anchoredPosition", &Self::get_anchoredPosition)
        .Method("set_anchoredPosition", &Self::set_anchoredPosition)
        .Method("get_sizeDelta", &Self::get_sizeDelta)
        .Method("set_sizeDelta", &Self::set_sizeDelta)
        .Method("get_pivot", &Self::get_pivot)
        .Method("set_pivot", &Self::set_pivot)
        .Method("add_reapplyDrivenProperties", &Self::add_reapplyDrivenProperties)
        .Method("remove_reapplyDrivenProperties", &Self::remove_reapplyDrivenProperties)
        .Method("SendReapplyDrivenProperties", &Self::SendReapplyDrivenProperties)
        .Method("GetLocalCorners", &Self::GetLocalCorners)
        .Method("GetWorldCorners", &Self::GetWorldCorners)
        .Method("SetInsetAndSizeFromParentEdge", &Self::SetInsetAndSizeFromParentEdge)
        .Method("SetSizeWithCurrentAnchors", &Self::SetSizeWithCurrentAnchors)
        .Method("GetParentSize", &Self::GetParentSize, 0x0001);
}

void RectTransformUtility::Register(brask::ClassBuilder<RectTransformUtility>& c)
{
    // Abstract together with sealed is how the runtime describes a static class: it can be neither
    // created nor derived from.
    c.Name("KestoEngine", "RectTransformUtility", brask::kEngineImage)
        .Flags(BRASK_CLASS_ABSTRACT | BRASK_CLASS_SEALED)
        .Method("FlipLayoutOnAxis", &RectTransformUtility::FlipLayoutOnAxis)
        .Method("FlipLayoutAxes", &RectTransformUtility::FlipLayoutAxes)
        .Method("PixelAdjustPoint", &RectTransformUtility::PixelAdjustPoint)
        .Method("PixelAdjustRect", &RectTransformUtility::PixelAdjustRect)
        .Method("RectangleContainsScreenPoint", &RectTransformUtility::RectangleContainsScreenPoint)
        .Method("ScreenPointToRay", &RectTransformUtility::ScreenPointToRay)
        .Method("GetTransposed", &RectTransformUtility::GetTransposed, 0x0001);
}
} // namespace KestoEngine
