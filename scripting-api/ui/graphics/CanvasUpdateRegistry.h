#pragma once
// KestoEngine.UI.CanvasUpdate, ICanvasElement and CanvasUpdateRegistry: the rebuild loop of the UI
// package. Elements whose layout or geometry must be recomputed queue themselves here; once per
// frame, when the native canvases raise their will-render event, the registry runs the layout
// queue through the three layout stages (nearest the root first) and then the graphic queue
// through the two render stages, and empties both queues.
#include "scripting-api/canvas/IndexedSet.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Transform;
}

namespace KestoEngine::UI
{
enum class CanvasUpdate : int32_t
{
    Prelayout = 0,
    Layout = 1,
    PostLayout = 2,
    PreRender = 3,
    LatePreRender = 4,
    MaxUpdateValue = 5,
};

// The interface; an element is any script object whose class implements it. The static helpers
// call the element's implementation through the interface map.
class ICanvasElement : public brask::Object
{
    BRASK_CLASS(ICanvasElement, brask::Object)
public:
    static void CallRebuild(brask::Object* element, CanvasUpdate executing);
    static Transform* CallTransform(brask::Object* element);
    static bool CallIsDestroyed(brask::Object* element);
};

class CanvasUpdateRegistry : public brask::Object
{
    BRASK_CLASS(CanvasUpdateRegistry, brask::Object)
public:
    using Queue = Collections::IndexedSet<ICanvasElement>;
    bool m_PerformingLayoutUpdate;
    bool m_PerformingGraphicUpdate;
    brask::Ref<Queue> m_LayoutRebuildQueue;
    brask::Ref<Queue> m_GraphicRebuildQueue;

    void Ctor();
    static CanvasUpdateRegistry* get_instance();

    static void RegisterCanvasElementForLayoutRebuild(ICanvasElement* element);
    static void RegisterCanvasElementForGraphicRebuild(ICanvasElement* element);
    static void UnRegisterCanvasElementForRebuild(ICanvasElement* element);
    static bool IsRebuildingLayout();
    static bool IsRebuildingGraphics();

    // The will-render-canvases callback: one pass over both queues.
    void PerformUpdate();

    static bool ObjectValidForUpdate(ICanvasElement* element);
    static int32_t SortLayoutList(ICanvasElement* x, ICanvasElement* y);
    static int32_t ParentCount(Transform* child);

    // Forgets the singleton, so the next read makes a new one with empty queues (tests; the old
    // one stays subscribed to the will-render event unless the test empties that too).
    static void ResetForTests();

private:
    void CleanInvalidItems();
    void RunStages(Queue* queue, CanvasUpdate first, CanvasUpdate end);
};

// The element's string form for the registry's messages.
brask::String* ElementText(brask::Object* element);
} // namespace KestoEngine::UI
BRASK_ENUM(KestoEngine::UI::CanvasUpdate)
