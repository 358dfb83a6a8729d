#pragma once
// UITable: places the direct children of its object, each as large as the widgets under it, in
// columns and rows whose widths and heights follow their largest child, downwards or upwards, with
// padding around every cell. It lays out at start, when repositionNow is set (checked in its late
// update, so a scale tween's request of this frame is served in it) and when Reposition is called;
// after a layout it refreshes a draggable panel above it or keeps itself inside its panel, then
// calls onReposition.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Transform;
}

namespace zunda
{
class UIPanel;
class UIDraggablePanel;

class UITable : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UITable, KestoEngine::ZedaDurerurod)
public:
    using Transform = KestoEngine::Transform;
    using TransformList = System::Collections::Generic::List<brask::Ref<Transform>>;

    enum class Direction : int32_t
    {
        Down = 0,
        Up = 1,
    };
    // Called after each layout.
    class OnReposition : public System::MulticastDelegate
    {
        BRASK_CLASS(OnReposition, System::MulticastDelegate)
    public:
        void Invoke() { DynamicInvoke(nullptr); }
        static OnReposition* Create(brask::Object* target, const char* methodName);
    };

    int32_t columns;
    Direction direction;
    KestoEngine::Vector2 padding;
    bool sorted;
    bool hideInactive;
    bool repositionNow;
    bool keepWithinPanel;
    brask::Ref<OnReposition> onReposition;
    brask::Ref<UIPanel> mPanel;
    brask::Ref<UIDraggablePanel> mDrag;
    bool mStarted;
    brask::Ref<TransformList> mChildren;

    void Ctor();
    // The children of the last layout; rebuilt (alive, active when hideInactive, by name when
    // sorted) when that list is empty.
    TransformList* get_children();
    static int32_t SortByName(Transform* a, Transform* b);
    void Reposition();
    void Start();
    void LateUpdate();

    // Layouts run since the last reset (a layout requested before start does not count).
    static int64_t LayoutsForTests() { return sLayouts; }
    static void ResetForTests() { sLayouts = 0; }

private:
    void RepositionVariableSize(TransformList* children);
    static int64_t sLayouts;
};
} // namespace zunda
BRASK_ENUM(zunda::UITable::Direction)
