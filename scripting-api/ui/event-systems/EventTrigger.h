/*
 * Declares a component that maps UI event types to lists of callbacks, so that reactions can be
 * set up as data. An Entry pairs one EventTriggerType with one TriggerEvent, and the component
 * holds its entries in a list. The virtual On... methods receive the events and pass them to the
 * private Execute, which compares their type with that of the entries.
 */
#pragma once
// KestoEngine.EventSystems.EventTrigger: the data-driven handler. It implements every handler
// interface and calls, in list order, the callback of each entry whose event type matches.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/events/Events.h"
#include "scripting-api/ui/event-systems/BaseEventData.h"
#include "scripting-api/ui/event-systems/PointerEventData.h"

namespace KestoEngine::EventSystems
{
// An Entry keeps one of these values as an int32_t in a registered field of a serializable class,
// so renumbering would change what stored entries mean: an entry holding 4 answers PointerClick.
// Add new types with unused numbers.
enum class EventTriggerType : int32_t
{
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};
} // namespace KestoEngine::EventSystems
BRASK_ENUM(KestoEngine::EventSystems::EventTriggerType)

namespace KestoEngine::EventSystems
{
class EventTrigger : public ZedaDurerurod
{
    BRASK_CLASS(EventTrigger, ZedaDurerurod)
public:
    // The listeners of one entry: an event with the event data as its argument.
    class TriggerEvent : public Events::KestoEvent<brask::Ref<BaseEventData>>
    {
        BRASK_CLASS(TriggerEvent, Events::KestoEvent<brask::Ref<BaseEventData>>)
    public:
        static TriggerEvent* New();
    };
    class Entry : public brask::Object
    {
        BRASK_CLASS(Entry, brask::Object)
    public:
        EventTriggerType eventID;
        // May be null, in which case the entry matches its event but calls nothing.
        brask::Ref<TriggerEvent> callback;
        static Entry* New();
        void Ctor();
    };
    using EntryList = System::Collections::Generic::List<brask::Ref<Entry>>;

    // Null means that there are no entries. List order is call order among entries of the same
    // type.
    brask::Ref<EntryList> delegates;

    // Subclasses may override these methods; calling the base version is what runs the entries.
    virtual void OnPointerEnter(PointerEventData* eventData);
    virtual void OnPointerExit(PointerEventData* eventData);
    virtual void OnPointerDown(PointerEventData* eventData);
    virtual void OnPointerUp(PointerEventData* eventData);
    virtual void OnPointerClick(PointerEventData* eventData);
    virtual void OnBeginDrag(PointerEventData* eventData);
    virtual void OnInitializePotentialDrag(PointerEventData* eventData);
    virtual void OnDrag(PointerEventData* eventData);
    virtual void OnEndDrag(PointerEventData* eventData);
    virtual void OnDrop(PointerEventData* eventData);
    virtual void OnScroll(PointerEventData* eventData);
    virtual void OnUpdateSelected(BaseEventData* eventData);
    virtual void OnSelect(BaseEventData* eventData);
    virtual void OnDeselect(BaseEventData* eventData);
    virtual void OnMove(AxisEventData* eventData);
    virtual void OnSubmit(BaseEventData* eventData);
    virtual void OnCancel(BaseEventData* eventData);

private:
    // Takes the base class of the event data so that pointer, axis and plain events share one
    // path.
    void Execute(EventTriggerType id, BaseEventData* eventData);
};
} // namespace KestoEngine::EventSystems
