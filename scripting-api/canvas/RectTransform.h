#pragma once
// KestoEngine.RectTransform: the script handle of the engine's rect transform. The five layout
// values and the rectangle cross through internal calls; corners, the edge and size helpers and
// the driven-properties event are script code. KestoEngine.RectTransformUtility: the layout flips.
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/math/Shapes.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Camera;
class Canvas;

class RectTransform : public Transform
{
    BRASK_CLASS(RectTransform, Transform)
public:
    enum class Edge : int32_t
    {
        Left = 0,
        Right = 1,
        Top = 2,
        Bottom = 3,
    };
    enum class Axis : int32_t
    {
        Horizontal = 0,
        Vertical = 1,
    };
    // RectTransform.ReapplyDrivenProperties(RectTransform driven).
    class ReapplyDrivenProperties : public System::MulticastDelegate
    {
        BRASK_CLASS(ReapplyDrivenProperties, System::MulticastDelegate)
    public:
        void Invoke(RectTransform* driven);
    };

    Rect get_rect();
    Vector2 get_anchorMin();
    void set_anchorMin(Vector2 value);
    Vector2 get_anchorMax();
    void set_anchorMax(Vector2 value);
    Vector2 get_anchoredPosition();
    void set_anchoredPosition(Vector2 value);
    Vector2 get_sizeDelta();
    void set_sizeDelta(Vector2 value);
    Vector2 get_pivot();
    void set_pivot(Vector2 value);

    // The local pose and the five layout values, read in one internal call: the same values as
    // their eight getters give, for code that compares whole placements every frame.
    struct Placement
    {
        Vector3 localPosition;
        Quaternion localRotation;
        Vector3 localScale;
        Vector2 anchorMin;
        Vector2 anchorMax;
        Vector2 anchoredPosition;
        Vector2 sizeDelta;
        Vector2 pivot;
    };
    Placement GetPlacement();

    static void add_reapplyDrivenProperties(ReapplyDrivenProperties* value);
    static void remove_reapplyDrivenProperties(ReapplyDrivenProperties* value);
    static void SendReapplyDrivenProperties(RectTransform* driven);
    // Empties the static event (tests).
    static void ResetReapplyDrivenPropertiesForTests();

    void GetLocalCorners(brask::Array<Vector3>* fourCornersArray);
    void GetWorldCorners(brask::Array<Vector3>* fourCornersArray);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

private:
    Vector2 GetParentSize();
    void FillLocalCorners(brask::Array<Vector3>* corners);
};

class RectTransformUtility : public brask::Object
{
    BRASK_CLASS(RectTransformUtility, brask::Object)
public:
    static void FlipLayoutOnAxis(RectTransform* rect, int32_t axis, bool keepPositioning, bool recursive);
    static void FlipLayoutAxes(RectTransform* rect, bool keepPositioning, bool recursive);
    // Null or destroyed objects count as absent.
    static Vector2 PixelAdjustPoint(Vector2 point, Transform* elementTransform, Canvas* canvas);
    static Rect PixelAdjustRect(RectTransform* rectTransform, Canvas* canvas);
    static bool RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, Camera* cam);
    // Without a camera: the ray from (x, y, -100) along (0, 0, 1).
    static Ray ScreenPointToRay(Camera* cam, Vector2 screenPos);
    static bool ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screenPoint, Camera* cam,
                                                   Vector3& worldPoint);
    static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint, Camera* cam,
                                                   Vector2& localPoint);

private:
    static Vector2 GetTransposed(Vector2 input) { return Vector2(input.y, input.x); }
};

// The script start-up adds the canvas family's internal calls before the runtime starts, then
// connects KestoEngine.RectTransform with the engine's rect transform class.
void RegisterCanvasInternalCalls();
void RegisterCanvasScriptingClasses();
} // namespace KestoEngine
BRASK_ENUM(KestoEngine::RectTransform::Edge)
BRASK_ENUM(KestoEngine::RectTransform::Axis)
