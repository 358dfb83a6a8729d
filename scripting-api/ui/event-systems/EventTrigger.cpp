/*
 * Forwards the UI callbacks of an EventTrigger component to listeners that are held as data. An
 * On... method supplies the EventTriggerType that belongs to it and hands the event data to
 * Execute, which invokes the callbacks of the matching entries. The entries live in the delegates
 * list, and a new one starts with a usable event type and callback. The Register methods describe
 * the component, its entry and its event class to the script runtime, including the handler
 * interfaces by which ExecuteEvents finds the component.
 */
#include "scripting-api/ui/event-systems/EventTrigger.h"

#include "scripting-api/ui/event-systems/BaseInputModule.h"
#include "scripting-api/ui/event-systems/BaseRaycaster.h"
#include "scripting-api/ui/event-systems/EventInterfaces.h"
#include "scripting-api/ui/event-systems/EventSystem.h"
#include "scripting-api/ui/layout/PackageImage.h"

BRASK_ENUM_REGISTER(KestoEngine::EventSystems::EventTriggerType)
{
    // The int32_t here matches the underlying type that the header gives the enum; the two have to
    // change together.
    c.Name("KestoEngine.EventSystems", "EventTriggerType", KestoEngine::UI::kPackageImage).EnumOf<int32_t>();
}

namespace KestoEngine::EventSystems
{
EventTrigger::TriggerEvent* EventTrigger::TriggerEvent::New()
{
    // NewObject and the constructor are two separate steps, so code that creates one of these
    // natively should go through New to get both.
    TriggerEvent* e = brask::NewObject<TriggerEvent>();
    e->Ctor();
    return e;
}

EventTrigger::Entry* EventTrigger::Entry::New()
{
    Entry* e = brask::NewObject<Entry>();
    e->Ctor();
    return e;
}

// Gives a new entry a defined state: it answers PointerClick and owns a fresh event without
// waiting for one to be assigned.
void EventTrigger::Entry::Ctor()
{
    eventID = EventTriggerType::PointerClick;
    callback = TriggerEvent::New();
}

// Runs the entries for one event type. With entries PointerClick A, Scroll B and PointerClick C, a
// click invokes A and then C; the loop does not stop at the first match, so one type may have
// several entries.
void EventTrigger::Execute(EventTriggerType id, BaseEventData* eventData)
{
    // A trigger without a list is a valid state, and the event then passes without effect.
    if (delegates == nullptr)
        return;
    // The count is read once: entries added by a callback wait for the next event.
    const int32_t count = delegates->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        Entry* ent = delegates->get_Item(i);
        // An entry whose callback was set to null is skipped, and the entries after it still run.
        if (ent->eventID == id && ent->callback != nullptr)
            ent->callback->Invoke(eventData);
    }
}

// This method and the sixteen after it differ only in the type they pass on. They are virtual: an
// override that does not call the base method keeps the configured entries for that event from
// running.
void EventTrigger::OnPointerEnter(PointerEventData* eventData)
{
    Execute(EventTriggerType::PointerEnter, eventData);
}
void EventTrigger::OnPointerExit(PointerEventData* eventData)
{
    Execute(EventTriggerType::PointerExit, eventData);
}
void EventTrigger::OnDrag(PointerEventData* eventData)
{
    Execute(EventTriggerType::Drag, eventData);
}
void EventTrigger::OnDrop(PointerEventData* eventData)
{
    Execute(EventTriggerType::Drop, eventData);
}
void EventTrigger::OnPointerDown(PointerEventData* eventData)
{
    Execute(EventTriggerType::PointerDown, eventData);
}
void EventTrigger::OnPointerUp(PointerEventData* eventData)
{
    Execute(EventTriggerType::PointerUp, eventData);
}
void EventTrigger::OnPointerClick(PointerEventData* eventData)
{
    Execute(EventTriggerType::PointerClick, eventData);
}
void EventTrigger::OnSelect(BaseEventData* eventData)
{
    Execute(EventTriggerType::Select, eventData);
}
void EventTrigger::OnDeselect(BaseEventData* eventData)
{
    Execute(EventTriggerType::Deselect, eventData);
}
void EventTrigger::OnScroll(PointerEventData* eventData)
{
    Execute(EventTriggerType::Scroll, eventData);
}
void EventTrigger::OnMove(AxisEventData* eventData)
{
    // Listeners receive the data as BaseEventData, so a Move callback has to cast it back to
    // AxisEventData to read the members of that class.
    Execute(EventTriggerType::Move, eventData);
}
void EventTrigger::OnUpdateSelected(BaseEventData* eventData)
{
    Execute(EventTriggerType::UpdateSelected, eventData);
}
void EventTrigger::OnInitializePotentialDrag(PointerEventData* eventData)
{
    Execute(EventTriggerType::InitializePotentialDrag, eventData);
}
void EventTrigger::OnBeginDrag(PointerEventData* eventData)
{
    Execute(EventTriggerType::BeginDrag, eventData);
}
void EventTrigger::OnEndDrag(PointerEventData* eventData)
{
    Execute(EventTriggerType::EndDrag, eventData);
}
void EventTrigger::OnSubmit(BaseEventData* eventData)
{
    Execute(EventTriggerType::Submit, eventData);
}
void EventTrigger::OnCancel(BaseEventData* eventData)
{
    Execute(EventTriggerType::Cancel, eventData);
}

void EventTrigger::TriggerEvent::Register(brask::ClassBuilder<TriggerEvent>& c)
{
    c.Name("KestoEngine.EventSystems", "EventTrigger/TriggerEvent", UI::kPackageImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Constructor(&TriggerEvent::Ctor);
}

void EventTrigger::Entry::Register(brask::ClassBuilder<Entry>& c)
{
    // The two fields are registered by name on a class flagged serializable; the string names are
    // separate from the C++ members and do not follow when a member is renamed.
    c.Name("KestoEngine.EventSystems", "EventTrigger/Entry", UI::kPackageImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Field("eventID", &Entry::eventID)
        .Field("callback", &Entry::callback)
        .Constructor(&Entry::Ctor);
}

void EventTrigger::Register(brask::ClassBuilder<EventTrigger>& c)
{
    using Self = EventTrigger;
    c.Name("KestoEngine.EventSystems", "EventTrigger", UI::kPackageImage);
    // ExecuteEvents selects receivers by interface and does not look at the entries. A trigger
    // with only a PointerClick entry therefore still counts as a handler of Scroll, and a scroll
    // sent up the hierarchy ends at its object even though no callback runs.
    ImplementHandlers<IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler, IPointerUpHandler,
                      IPointerClickHandler, IBeginDragHandler, IInitializePotentialDragHandler, IDragHandler,
                      IEndDragHandler, IDropHandler, IScrollHandler, IUpdateSelectedHandler, ISelectHandler,
                      IDeselectHandler, IMoveHandler, ISubmitHandler, ICancelHandler>(c);
    // The rows cover the same seventeen events as the interface list above; a new event type needs
    // an enum value, an interface, an On... method and a row.
    c.Field("delegates", &Self::delegates)
        .Method("OnPointerEnter", &Self::OnPointerEnter)
        .Method("OnPointerExit", &Self::OnPointerExit)
        .Method("OnPointerDown", &Self::OnPointerDown)
        .Method("OnPointerUp", &Self::OnPointerUp)
        .Method("OnPointerClick", &Self::OnPointerClick)
        .Method("OnBeginDrag", &Self::OnBeginDrag)
        .Method("OnInitializePotentialDrag", &Self::OnInitializePotentialDrag)
        .Method("OnDrag", &Self::OnDrag)
        .Method("OnEndDrag", &Self::OnEndDrag)
        .Method("OnDrop", &Self::OnDrop)
        .Method("OnScroll", &Self::OnScroll)
        .Method("OnUpdateSelected", &Self::OnUpdateSelected)
        .Method("OnSelect", &Self::OnSelect)
        .Method("OnDeselect", &Self::OnDeselect)
        .Method("OnMove", &Self::OnMove)
        .Method("OnSubmit", &Self::OnSubmit)
        .Method("OnCancel", &Self::OnCancel);
}
} // namespace KestoEngine::EventSystems

namespace KestoEngine::EventSystems
{
// The classes of this file, for the library's registration list.
void RegisterEventTriggerClasses()
{
    brask::ClassOf<EventTrigger>();
}
} // namespace KestoEngine::EventSystems
