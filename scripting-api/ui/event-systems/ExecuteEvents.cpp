/*
 * Delivers UI events to the components of a game object that implement a given handler interface.
 * ExecuteCore gathers the receivers with GetEventList and invokes a delegate on them; the
 * delegate's body, ExecuteRow, checks the event data and calls the interface's method.
 * ExecuteHierarchyCore repeats this from an object up through its parents until one has a handler,
 * and GetEventHandlerCore makes the same climb without calling anything. The working lists come
 * from two pools in static slots and go back after use, while the delegates are built on first use
 * from the Execute methods that Register lists.
 */
#include "scripting-api/ui/event-systems/ExecuteEvents.h"

#include <string>
#include <type_traits>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/services/Debug.h"
#include "scripting-api/ui/event-systems/BaseEventData.h"
#include "scripting-api/ui/event-systems/BaseInputModule.h"
#include "scripting-api/ui/event-systems/BaseRaycaster.h"
#include "scripting-api/ui/event-systems/EventSystem.h"
#include "scripting-api/ui/event-systems/PointerEventData.h"
#include "scripting-api/ui/layout/ComponentListPool.h"
#include "scripting-api/ui/layout/ListPool.h"
#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::EventSystems
{
namespace
{
using HandlerList = ExecuteEvents::HandlerList;
using TransformList = ExecuteEvents::TransformList;
using HandlerListPool = UI::ObjectPool<HandlerList>;
using TransformListPool = UI::ObjectPool<TransformList>;

// Serves ExecuteCore and CanHandleEventCore. A handler may dispatch again while its own list is
// still being walked, so the lists are taken from a pool and not kept as one shared list.
brask::StaticRef<HandlerListPool> s_HandlerListPool;
// The chains of the hierarchy dispatches: one list per dispatch in progress, so a handler may
// start another hierarchy dispatch without disturbing the chain being walked.
brask::StaticRef<TransformListPool> s_InternalTransformListPool;

// One slot per handler interface. Register exposes each slot as a static field under its own name,
// so script code and FunctionOf see the same delegate.
template <class I> brask::StaticRef<EventFunction<I>> s_EventFunction;

// The body of one event function: the interface's method with the data checked for its class.
template <class I, class D> void ExecuteRow(I* handler, BaseEventData* eventData)
{
    // Looked up once for each pairing of interface and data class, then kept for later calls.
    static BraskMethod* const method = HandlerMethod(brask::ClassOf<I>());
    BaseEventData* data = eventData;
    // Only rows with a more specific data class are checked. Select, Deselect, UpdateSelected,
    // Submit and Cancel take BaseEventData as it comes, null included, whereas a pointer or Move
    // row validates the data before its handler runs.
    if constexpr (!std::is_same_v<D, BaseEventData>)
        data = ExecuteEvents::ValidateEventData<D>(eventData);
    CallHandler(method, reinterpret_cast<brask::Object*>(handler), data);
}

// The event function of interface I: a delegate to its registered body, made on first use.
template <class I> EventFunction<I>* FunctionOf()
{
    brask::StaticRef<EventFunction<I>>& slot = s_EventFunction<I>;
    if (slot.Get() == nullptr)
    {
        // The registered bodies all share the name Execute, so the class of the first parameter
        // tells them apart: for IDragHandler the match is the row registered as ExecuteRow with
        // IDragHandler. An interface without such a row in Register would leave body null.
        BraskMethod* body = nullptr;
        for (BraskMethod* m : ExecuteEvents::StaticClass()->methods)
            if (m->name == "Execute" && m->params.size() == 2 && m->params[0]->klass == brask::ClassOf<I>())
                body = m;
        // The bodies are static functions, hence the null target; the handler travels as the first
        // argument instead.
        slot = EventFunction<I>::Create(nullptr, body);
    }
    return slot.Get();
}

// Registered under the name that GetHandlerListPool passes to its pool. Clearing drops the
// references to the handlers, so a pooled list does not keep them reachable or carry them into the
// next dispatch.
void ClearHandlerList(brask::Ref<HandlerList> list)
{
    list->Clear();
}
void ClearTransformList(brask::Ref<TransformList> list)
{
    list->Clear();
}

TransformListPool* GetTransformListPool()
{
    // The string must equal the name under which Register lists ClearTransformList, since the
    // method is identified by class and name.
    return UI::ClearingListPool(s_InternalTransformListPool, ExecuteEvents::StaticClass(),
                                "<s_InternalTransformListPool>m__Clear");
}

// Reports a handler of the wrong class without throwing, so that the caller can go on to the next
// one. For a handler class IDragHandler and an object of class Foo the text reads "Type
// IDragHandler expected Foo received.", with an invalid cast as the inner exception.
void LogWrongHandler(BraskClass* handlerClass, brask::Object* handler)
{
    const std::string message = "Type " + handlerClass->name + " expected " + handler->GetClass()->name + " received.";
    System::Exception* error = brask::detail::NewException(brask::ClassOf<System::Exception>(), message.c_str());
    error->_innerException =
        brask::detail::NewException(brask::ClassOf<System::InvalidCastException>(), "Specified cast is not valid.");
    Debug::LogException(error);
}
} // namespace

HandlerListPool* ExecuteEvents::GetHandlerListPool()
{
    return UI::ClearingListPool(s_HandlerListPool, StaticClass(), "<s_HandlerListPool>m__Clear");
}

// Drops both pools but leaves the event function delegates in place.
void ExecuteEvents::ResetForTests()
{
    s_HandlerListPool = nullptr;
    s_InternalTransformListPool = nullptr;
}

// Calls the functor on each matching component of one object. The result tells whether receivers
// were found, not whether they succeeded: with two handlers of which one throws, the failure is
// logged and the result is still true.
bool ExecuteEvents::ExecuteCore(GameObject* target, BaseEventData* eventData, System::MulticastDelegate* functor,
                                BraskClass* handlerClass)
{
    HandlerListPool* pool = GetHandlerListPool();
    HandlerList* internalHandlers = pool->Get();
    // The receivers are fixed before the first call. A component that a handler adds or enables
    // during the dispatch does not get this event.
    GetEventList(target, internalHandlers, handlerClass);
    const int32_t count = internalHandlers->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        brask::Object* handler = internalHandlers->get_Item(i).Get();
        if (!brask_class_is_subclass_of(handler->GetClass(), handlerClass, true))
        {
            LogWrongHandler(handlerClass, handler);
            continue;
        }
        // A handler's failure is its own: it goes to the log and the next handler still runs.
        try
        {
            // The check sits inside the try block, so a null functor is logged once per handler
            // and does not throw to the caller. With no handlers it goes unnoticed.
            if (functor == nullptr)
                brask::RaiseNullReference();
            // The order follows the parameters of ExecuteRow: first the handler, then the event
            // data.
            void* packed[] = {handler, static_cast<brask::Object*>(eventData)};
            functor->DynamicInvoke(packed);
        }
        catch (const brask::ScriptException& e)
        {
            // A script failure keeps its own exception object for the log; a native one, caught
            // below, has only its text and is wrapped in a new System::Exception.
            Debug::LogException(static_cast<System::Exception*>(e.Exception()));
        }
        catch (const std::exception& e)
        {
            Debug::LogException(brask::detail::NewException(brask::ClassOf<System::Exception>(), e.what()));
        }
    }
    // Reached after handler failures too, because the catch blocks above keep them inside the
    // loop. After this call the list belongs to the pool, which is why the result uses the saved
    // count.
    pool->Release(internalHandlers);
    return count > 0;
}

// Returns the object nearest to root that had a handler, or null. For a label inside a button
// inside a canvas, with a handler only on the button, the label yields false, the button is called
// and returned, and the canvas is not asked.
GameObject* ExecuteEvents::ExecuteHierarchyCore(GameObject* root, BaseEventData* eventData,
                                                System::MulticastDelegate* callbackFunction, BraskClass* handlerClass)
{
    TransformListPool* pool = GetTransformListPool();
    TransformList* chain = pool->Get();
    // The whole chain is recorded before any handler runs, so a handler that moves its object to
    // another parent does not alter the path of this event.
    GetEventChain(root, chain);
    GameObject* handled = nullptr;
    for (int32_t i = 0; i < chain->get_Count() && handled == nullptr; ++i)
    {
        GameObject* go = chain->get_Item(i)->get_gameObject();
        // True also when the handler threw, so a failing handler still ends the climb and its
        // parents are not tried.
        if (ExecuteCore(go, eventData, callbackFunction, handlerClass))
            handled = go;
    }
    pool->Release(chain);
    return handled;
}

// Fills the list from root upwards, root first. Inactive objects are included; GetEventList later
// finds no receivers on them, so the climb passes over them.
void ExecuteEvents::GetEventChain(GameObject* root, TransformList* eventChain)
{
    // Cleared before the null test, so a null root leaves an empty chain and not the caller's old
    // contents.
    eventChain->Clear();
    if (brask::Ref<GameObject>(root) == nullptr)
        return;
    for (brask::Ref<Transform> t = root->get_transform(); t != nullptr; t = t->get_parent())
        eventChain->Add(t);
}

// Answers who would receive an event sent from root, without sending it. It uses the same receiver
// test as ExecuteHierarchyCore, so for an unchanged hierarchy both name the same object. Null
// means that neither root nor a parent qualifies.
GameObject* ExecuteEvents::GetEventHandlerCore(GameObject* root, BraskClass* handlerClass)
{
    if (brask::Ref<GameObject>(root) == nullptr)
        return nullptr;
    for (brask::Ref<Transform> t = root->get_transform(); t != nullptr; t = t->get_parent())
    {
        GameObject* go = t->get_gameObject();
        if (CanHandleEventCore(go, handlerClass))
            return go;
    }
    return nullptr;
}

bool ExecuteEvents::CanHandleEventCore(GameObject* go, BraskClass* handlerClass)
{
    HandlerListPool* pool = GetHandlerListPool();
    HandlerList* internalHandlers = pool->Get();
    GetEventList(go, internalHandlers, handlerClass);
    const int32_t count = internalHandlers->get_Count();
    // The count is taken before this line because a released list may be cleared or handed out
    // again.
    pool->Release(internalHandlers);
    return count != 0;
}

// Appends to results without clearing it, so the caller has to pass an empty list to get only the
// receivers of this object. They keep the order in which the component query returned them.
void ExecuteEvents::GetEventList(GameObject* go, HandlerList* results, BraskClass* handlerClass)
{
    if (results == nullptr)
        brask::Throw<System::ArgumentException>("Results array is null\nParameter name: results");
    // A null or inactive object has no receivers and is not an error; a null results list is, and
    // it is tested first.
    if (brask::Ref<GameObject>(go) == nullptr || !go->get_activeInHierarchy())
        return;
    UI::ComponentListPool::List* components = UI::ComponentListPool::Get();
    System::Type* componentType = KestoEngine::TypeOf<Component>();
    go->GetComponentsForListInternal(componentType, componentType, false, true, false, components);
    for (int32_t i = 0; i < components->get_Count(); ++i)
    {
        // A separate pooled list holds all components, so that results receives only those that
        // pass the filter.
        Component* component = components->get_Item(i).Get();
        if (ShouldSendToComponent(component, handlerClass))
            results->Add(reinterpret_cast<IEventSystemHandler*>(component));
    }
    UI::ComponentListPool::Release(components);
}

// The interface alone is not enough for a Behaviour: it must also be enabled and active. Other
// components have no such switch and qualify by class.
bool ExecuteEvents::ShouldSendToComponent(Component* component, BraskClass* handlerClass)
{
    if (component == nullptr || !brask_class_is_subclass_of(component->GetClass(), handlerClass, true))
        return false;
    if (component->GetClass()->IsSubclassOf(brask::ClassOf<Behaviour>()))
    {
        Behaviour* behaviour = static_cast<Behaviour*>(component);
        return behaviour->get_enabled() && behaviour->get_isActiveAndEnabled();
    }
    return true;
}

// Accepts dataClass and classes derived from it and returns the same pointer. A plain
// BaseEventData given where PointerEventData is expected raises an ArgumentException that names
// both types; null raises a null reference exception.
BaseEventData* ExecuteEvents::ValidateEventDataCore(BaseEventData* data, BraskClass* dataClass)
{
    if (data == nullptr)
        brask::RaiseNullReference();
    if (!brask_class_is_subclass_of(data->GetClass(), dataClass, false))
    {
        const std::string message =
            "Invalid type: " + data->GetClass()->FullName() + " passed to event expecting " + dataClass->FullName();
        brask::Throw<System::ArgumentException>(message.c_str());
    }
    return data;
}

// Repeated calls of a getter return the same delegate, as FunctionOf keeps it in the slot of its
// interface.
#define KESTO_EVENT_FUNCTION_GETTER(Getter, Interface) \
    EventFunction<Interface>* ExecuteEvents::Getter() \
    { \
        return FunctionOf<Interface>(); \
    }
KESTO_EVENT_FUNCTION_GETTER(get_pointerEnterHandler, IPointerEnterHandler)
KESTO_EVENT_FUNCTION_GETTER(get_pointerExitHandler, IPointerExitHandler)
KESTO_EVENT_FUNCTION_GETTER(get_pointerDownHandler, IPointerDownHandler)
KESTO_EVENT_FUNCTION_GETTER(get_pointerUpHandler, IPointerUpHandler)
KESTO_EVENT_FUNCTION_GETTER(get_pointerClickHandler, IPointerClickHandler)
KESTO_EVENT_FUNCTION_GETTER(get_initializePotentialDrag, IInitializePotentialDragHandler)
KESTO_EVENT_FUNCTION_GETTER(get_beginDragHandler, IBeginDragHandler)
KESTO_EVENT_FUNCTION_GETTER(get_dragHandler, IDragHandler)
KESTO_EVENT_FUNCTION_GETTER(get_endDragHandler, IEndDragHandler)
KESTO_EVENT_FUNCTION_GETTER(get_dropHandler, IDropHandler)
KESTO_EVENT_FUNCTION_GETTER(get_scrollHandler, IScrollHandler)
KESTO_EVENT_FUNCTION_GETTER(get_updateSelectedHandler, IUpdateSelectedHandler)
KESTO_EVENT_FUNCTION_GETTER(get_selectHandler, ISelectHandler)
KESTO_EVENT_FUNCTION_GETTER(get_deselectHandler, IDeselectHandler)
KESTO_EVENT_FUNCTION_GETTER(get_moveHandler, IMoveHandler)
KESTO_EVENT_FUNCTION_GETTER(get_submitHandler, ISubmitHandler)
KESTO_EVENT_FUNCTION_GETTER(get_cancelHandler, ICancelHandler)
#undef KESTO_EVENT_FUNCTION_GETTER

void ExecuteEvents::Register(brask::ClassBuilder<ExecuteEvents>& c)
{
    using Self = ExecuteEvents;
    // Abstract together with sealed is how the runtime marks a static class. The Execute rows are
    // more than script metadata: FunctionOf searches them to build its delegates, so a new
    // interface needs a slot field, an Execute row with the right data class and a getter. The two
    // clear methods are likewise found by the exact names given here.
    c.Name("KestoEngine.EventSystems", "ExecuteEvents", UI::kPackageImage)
        .Flags(BRASK_CLASS_ABSTRACT | BRASK_CLASS_SEALED)
        .StaticField<brask::Ref<EventFunction<IPointerEnterHandler>>>(
            "s_PointerEnterHandler", &s_EventFunction<IPointerEnterHandler>, BRASK_FIELD_PRIVATE)
        .StaticField<brask::Ref<EventFunction<IPointerExitHandler>>>(
            "s_PointerExitHandler", &s_EventFunction<IPointerExitHandler>, BRASK_FIELD_PRIVATE)
        .StaticField<brask::Ref<EventFunction<IPointerDownHandler>>>(
            "s_PointerDownHandler", &s_EventFunction<IPointerDownHandler>, BRASK_FIELD_PRIVATE)
        .StaticField<brask::Ref<EventFunction<IPointerUpHandler>>>(
            "s_PointerUpHandler", &s_EventFunction<IPointerUpHandler>, BRASK_FIELD_PRIVATE)
        .StaticField<brask::Ref<EventFunction<IPointerClickHandler>>>(
            "s_PointerClickHandler", &s_EventFunction<IPointerClickHandler>, BRASK_FIELD_PRIVATE)
        .StaticField<brask::Ref<EventFunction<IInitializePotentialDragHandler>>>(
            "s_InitializePotentialDragHandler", &s_EventFunction<IInitializePotentialDragHandler>, BRASK_FIELD_PRIVATE)
        .StaticField<brask::Ref<EventFunction<IBeginDragHandler>>>(
            "s_BeginDragHandler", &s_EventFunction<IBeginDragHandler>, BRASK_FIELD_PRIVATE)
        .StaticField<brask::Ref<EventFunction<IDragHandler>>>("s_DragHandler", &s_EventFunction<IDragHandler>,
                                                              BRASK_FIELD_PRIVATE)
        .StaticField<brask::Ref<EventFunction<IEndDragHandler>>>("s_EndDragHandler", &s_EventFunction<IEndDragHandler>,
                                                                 BRASK_FIELD_PRIVATE)
        .StaticField<brask::Ref<EventFunction<IDropHandler>>>("s_DropHandler", &s_EventFunction<IDropHandler>,
                                                              BRASK_FIELD_PRIVATE)
        .StaticField<brask::Ref<EventFunction<IScrollHandler>>>("s_ScrollHandler", &s_EventFunction<IScrollHandler>,
                                                                BRASK_FIELD_PRIVATE)
        .StaticField<brask::Ref<EventFunction<IUpdateSelectedHandler>>>(
            "s_UpdateSelectedHandler", &s_EventFunction<IUpdateSelectedHandler>, BRASK_FIELD_PRIVATE)
        .StaticField<brask::Ref<EventFunction<ISelectHandler>>>("s_SelectHandler", &s_EventFunction<ISelectHandler>,
                                                                BRASK_FIELD_PRIVATE)
        .StaticField<brask::Ref<EventFunction<IDeselectHandler>>>(
            "s_DeselectHandler", &s_EventFunction<IDeselectHandler>, BRASK_FIELD_PRIVATE)
        .StaticField<brask::Ref<EventFunction<IMoveHandler>>>("s_MoveHandler", &s_EventFunction<IMoveHandler>,
                                                              BRASK_FIELD_PRIVATE)
        .StaticField<brask::Ref<EventFunction<ISubmitHandler>>>("s_SubmitHandler", &s_EventFunction<ISubmitHandler>,
                                                                BRASK_FIELD_PRIVATE)
        .StaticField<brask::Ref<EventFunction<ICancelHandler>>>("s_CancelHandler", &s_EventFunction<ICancelHandler>,
                                                                BRASK_FIELD_PRIVATE)
        .StaticField<brask::Ref<HandlerListPool>>("s_HandlerListPool", &s_HandlerListPool, BRASK_FIELD_PRIVATE)
        .StaticField<brask::Ref<TransformListPool>>("s_InternalTransformListPool", &s_InternalTransformListPool,
                                                    BRASK_FIELD_PRIVATE)
        .Method("Execute", &ExecuteRow<IPointerEnterHandler, PointerEventData>)
        .Method("Execute", &ExecuteRow<IPointerExitHandler, PointerEventData>)
        .Method("Execute", &ExecuteRow<IPointerDownHandler, PointerEventData>)
        .Method("Execute", &ExecuteRow<IPointerUpHandler, PointerEventData>)
        .Method("Execute", &ExecuteRow<IPointerClickHandler, PointerEventData>)
        .Method("Execute", &ExecuteRow<IInitializePotentialDragHandler, PointerEventData>)
        .Method("Execute", &ExecuteRow<IBeginDragHandler, PointerEventData>)
        .Method("Execute", &ExecuteRow<IDragHandler, PointerEventData>)
        .Method("Execute", &ExecuteRow<IEndDragHandler, PointerEventData>)
        .Method("Execute", &ExecuteRow<IDropHandler, PointerEventData>)
        .Method("Execute", &ExecuteRow<IScrollHandler, PointerEventData>)
        .Method("Execute", &ExecuteRow<IUpdateSelectedHandler, BaseEventData>)
        .Method("Execute", &ExecuteRow<ISelectHandler, BaseEventData>)
        .Method("Execute", &ExecuteRow<IDeselectHandler, BaseEventData>)
        .Method("Execute", &ExecuteRow<IMoveHandler, AxisEventData>)
        .Method("Execute", &ExecuteRow<ISubmitHandler, BaseEventData>)
        .Method("Execute", &ExecuteRow<ICancelHandler, BaseEventData>)
        .Method("<s_HandlerListPool>m__Clear", &ClearHandlerList)
        .Method("<s_InternalTransformListPool>m__Clear", &ClearTransformList)
        .Method("GetEventChain", &Self::GetEventChain)
        .GenericDefinition("Execute", 3)
        .GenericDefinition("ExecuteHierarchy", 3)
        .GenericDefinition("GetEventList", 2)
        .GenericDefinition("ShouldSendToComponent", 1)
        .GenericDefinition("ValidateEventData", 1)
        .GenericDefinition("CanHandleEvent", 1)
        .GenericDefinition("GetEventHandler", 1)
        .Method("get_pointerEnterHandler", &Self::get_pointerEnterHandler)
        .Method("get_pointerExitHandler", &Self::get_pointerExitHandler)
        .Method("get_pointerDownHandler", &Self::get_pointerDownHandler)
        .Method("get_pointerUpHandler", &Self::get_pointerUpHandler)
        .Method("get_pointerClickHandler", &Self::get_pointerClickHandler)
        .Method("get_initializePotentialDrag", &Self::get_initializePotentialDrag)
        .Method("get_beginDragHandler", &Self::get_beginDragHandler)
        .Method("get_dragHandler", &Self::get_dragHandler)
        .Method("get_endDragHandler", &Self::get_endDragHandler)
        .Method("get_dropHandler", &Self::get_dropHandler)
        .Method("get_scrollHandler", &Self::get_scrollHandler)
        .Method("get_updateSelectedHandler", &Self::get_updateSelectedHandler)
        .Method("get_selectHandler", &Self::get_selectHandler)
        .Method("get_deselectHandler", &Self::get_deselectHandler)
        .Method("get_moveHandler", &Self::get_moveHandler)
        .Method("get_submitHandler", &Self::get_submitHandler)
        .Method("get_cancelHandler", &Self::get_cancelHandler);
}
} // namespace KestoEngine::EventSystems

namespace KestoEngine::EventSystems
{
// The classes of this file, for the library's registration list.
void RegisterExecuteEventsClasses()
{
    // Naming the class is the purpose of the call; its result is not used.
    brask::ClassOf<ExecuteEvents>();
}
} // namespace KestoEngine::EventSystems
