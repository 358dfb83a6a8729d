#pragma once
// KestoEngine.EventSystems.ExecuteEvents: delivers UI events to the components of a game object
// that implement the event's handler interface (Execute), to the nearest object up the hierarchy
// that has one (ExecuteHierarchy), and finds such objects (GetEventHandler, CanHandleEvent). One
// event function per handler interface calls the interface's method with the event data checked
// for its type. A throwing handler is logged and the others still run. Lists are borrowed from
// pools and returned before each call ends; each hierarchy dispatch walks a chain list of its own,
// so a handler may start another one.
#include "scripting-api/canvas/EventFunction.h"
#include "scripting-api/canvas/ObjectPool.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/ui/event-systems/EventInterfaces.h"

namespace KestoEngine::EventSystems
{
class PointerEventData;
class AxisEventData;

class ExecuteEvents : public brask::Object
{
    BRASK_CLASS(ExecuteEvents, brask::Object)
public:
    template <class T1> using EventFunction = EventSystems::EventFunction<T1>;
    using HandlerList = System::Collections::Generic::List<brask::Ref<IEventSystemHandler>>;
    using TransformList = System::Collections::Generic::List<brask::Ref<Transform>>;

    template <class T> static bool Execute(GameObject* target, BaseEventData* eventData, EventFunction<T>* functor)
    {
        return ExecuteCore(target, eventData, functor, brask::ClassOf<T>());
    }
    template <class T>
    static GameObject* ExecuteHierarchy(GameObject* root, BaseEventData* eventData, EventFunction<T>* callbackFunction)
    {
        return ExecuteHierarchyCore(root, eventData, callbackFunction, brask::ClassOf<T>());
    }
    template <class T> static GameObject* GetEventHandler(GameObject* root)
    {
        return GetEventHandlerCore(root, brask::ClassOf<T>());
    }
    template <class T> static bool CanHandleEvent(GameObject* go)
    {
        return CanHandleEventCore(go, brask::ClassOf<T>());
    }
    // The data as T (an event-data class); ArgumentException "Invalid type: {0} passed to event
    // expecting {1}" when it is not one.
    template <class T> static T* ValidateEventData(BaseEventData* data)
    {
        return static_cast<T*>(ValidateEventDataCore(data, brask::ClassOf<T>()));
    }
    // Clears the list, then appends the root's transform and each ancestor's, nearest first.
    static void GetEventChain(GameObject* root, TransformList* eventChain);

    // The event functions, one per handler interface.
    static EventFunction<IPointerEnterHandler>* get_pointerEnterHandler();
    static EventFunction<IPointerExitHandler>* get_pointerExitHandler();
    static EventFunction<IPointerDownHandler>* get_pointerDownHandler();
    static EventFunction<IPointerUpHandler>* get_pointerUpHandler();
    static EventFunction<IPointerClickHandler>* get_pointerClickHandler();
    static EventFunction<IInitializePotentialDragHandler>* get_initializePotentialDrag();
    static EventFunction<IBeginDragHandler>* get_beginDragHandler();
    static EventFunction<IDragHandler>* get_dragHandler();
    static EventFunction<IEndDragHandler>* get_endDragHandler();
    static EventFunction<IDropHandler>* get_dropHandler();
    static EventFunction<IScrollHandler>* get_scrollHandler();
    static EventFunction<IUpdateSelectedHandler>* get_updateSelectedHandler();
    static EventFunction<ISelectHandler>* get_selectHandler();
    static EventFunction<IDeselectHandler>* get_deselectHandler();
    static EventFunction<IMoveHandler>* get_moveHandler();
    static EventFunction<ISubmitHandler>* get_submitHandler();
    static EventFunction<ICancelHandler>* get_cancelHandler();

    // The pooled handler lists (a released list comes back empty).
    static UI::ObjectPool<HandlerList>* GetHandlerListPool();
    // Forgets the pools and their lists (tests).
    static void ResetForTests();

    static bool ExecuteCore(GameObject* target, BaseEventData* eventData, System::MulticastDelegate* functor,
                            BraskClass* handlerClass);
    static GameObject* ExecuteHierarchyCore(GameObject* root, BaseEventData* eventData,
                                            System::MulticastDelegate* callbackFunction, BraskClass* handlerClass);
    static GameObject* GetEventHandlerCore(GameObject* root, BraskClass* handlerClass);
    static bool CanHandleEventCore(GameObject* go, BraskClass* handlerClass);
    // Appends the handlers of `handlerClass` on an active object, in component order;
    // ArgumentException "Results array is null" (parameter "results") for a null list.
    static void GetEventList(GameObject* go, HandlerList* results, BraskClass* handlerClass);
    static bool ShouldSendToComponent(Component* component, BraskClass* handlerClass);
    static BaseEventData* ValidateEventDataCore(BaseEventData* data, BraskClass* dataClass);
};
} // namespace KestoEngine::EventSystems
