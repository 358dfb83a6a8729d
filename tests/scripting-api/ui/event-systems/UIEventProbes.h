#pragma once
// Script components of the UI event tests. Each writes "<object>:<event>" (or, with a tag,
// "<object>:<event>:<tag>") into Heard() when a handler runs.
//  - AllEvents: every handler interface, as an event trigger whose handlers record.
//  - ClickProbe: clicks only, with a tag and a switch that makes it throw.
//  - PressProbe: down, up, click and the four drag events (what the acceptance box has).
//  - NestedClick: a click that starts a hierarchy dispatch of a drop on `m_Target` inside the
//    handler, then records the outer chain's next step.
//  - Reselector: on select, selects `m_Target` (a re-entrant selection).
//  - UpdateUser: update-selected marks the event used; move, submit and cancel are recorded.
#include <string>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/events/Events.h"
#include "scripting-api/ui/event-systems/EventInterfaces.h"
#include "scripting-api/ui/event-systems/EventTrigger.h"
#include "scripting-api/ui/event-systems/PointerEventData.h"

namespace uievents
{
namespace ES = KestoEngine::EventSystems;

// Records an event heard by `self`.
void Record(KestoEngine::Component* self, const char* event, const std::string& tag = std::string());

// The event trigger's handlers, each recording what it heard instead of calling entries.
class AllEvents : public ES::EventTrigger
{
    BRASK_CLASS(AllEvents, ES::EventTrigger)
public:
    void OnPointerEnter(ES::PointerEventData*) override { Record(this, "OnPointerEnter"); }
    void OnPointerExit(ES::PointerEventData*) override { Record(this, "OnPointerExit"); }
    void OnPointerDown(ES::PointerEventData*) override { Record(this, "OnPointerDown"); }
    void OnPointerUp(ES::PointerEventData*) override { Record(this, "OnPointerUp"); }
    void OnPointerClick(ES::PointerEventData*) override { Record(this, "OnPointerClick"); }
    void OnInitializePotentialDrag(ES::PointerEventData*) override { Record(this, "OnInitializePotentialDrag"); }
    void OnBeginDrag(ES::PointerEventData*) override { Record(this, "OnBeginDrag"); }
    void OnDrag(ES::PointerEventData*) override { Record(this, "OnDrag"); }
    void OnEndDrag(ES::PointerEventData*) override { Record(this, "OnEndDrag"); }
    void OnDrop(ES::PointerEventData*) override { Record(this, "OnDrop"); }
    void OnScroll(ES::PointerEventData*) override { Record(this, "OnScroll"); }
    void OnUpdateSelected(ES::BaseEventData*) override { Record(this, "OnUpdateSelected"); }
    void OnSelect(ES::BaseEventData*) override { Record(this, "OnSelect"); }
    void OnDeselect(ES::BaseEventData*) override { Record(this, "OnDeselect"); }
    void OnMove(ES::AxisEventData* data) override;
    void OnSubmit(ES::BaseEventData*) override { Record(this, "OnSubmit"); }
    void OnCancel(ES::BaseEventData*) override { Record(this, "OnCancel"); }
};

class ClickProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ClickProbe, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<brask::String> m_Tag;
    bool m_Throws;
    void OnPointerClick(ES::PointerEventData* data);
};

class PressProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(PressProbe, KestoEngine::ZedaDurerurod)
public:
    int32_t m_LastClickCount; // the click count of the last click
    void OnPointerDown(ES::PointerEventData*) { Record(this, "OnPointerDown"); }
    void OnPointerUp(ES::PointerEventData*) { Record(this, "OnPointerUp"); }
    void OnPointerClick(ES::PointerEventData* data);
    void OnInitializePotentialDrag(ES::PointerEventData*) { Record(this, "OnInitializePotentialDrag"); }
    void OnBeginDrag(ES::PointerEventData*) { Record(this, "OnBeginDrag"); }
    void OnDrag(ES::PointerEventData*) { Record(this, "OnDrag"); }
    void OnEndDrag(ES::PointerEventData*) { Record(this, "OnEndDrag"); }
};

class DropProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(DropProbe, KestoEngine::ZedaDurerurod)
public:
    void OnDrop(ES::PointerEventData*) { Record(this, "OnDrop"); }
    void OnPointerUp(ES::PointerEventData*) { Record(this, "OnPointerUp"); }
    void OnPointerClick(ES::PointerEventData*) { Record(this, "OnPointerClick"); }
};

class NestedClick : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(NestedClick, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::GameObject> m_Target;
    void OnPointerClick(ES::PointerEventData* data);
};

class Reselector : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Reselector, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::GameObject> m_Target;
    void OnSelect(ES::BaseEventData* data);
    void OnDeselect(ES::BaseEventData*) { Record(this, "OnDeselect"); }
};

class UpdateUser : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UpdateUser, KestoEngine::ZedaDurerurod)
public:
    bool m_Use;
    void OnUpdateSelected(ES::BaseEventData* data);
    void OnMove(ES::AxisEventData* data);
    void OnSubmit(ES::BaseEventData*) { Record(this, "OnSubmit"); }
    void OnCancel(ES::BaseEventData*) { Record(this, "OnCancel"); }
};

// A listener of an event trigger's entry that records `text` when called.
class TriggerListener : public brask::Object
{
    BRASK_CLASS(TriggerListener, brask::Object)
public:
    brask::Ref<brask::String> m_Text;
    void Heard(brask::Ref<ES::BaseEventData> data);
};
KestoEngine::Events::KestoAction<brask::Ref<ES::BaseEventData>>* RecordingListener(const char* text);

// Registers the probes (their classes are looked up by the engine when added).
void RegisterProbes();
} // namespace uievents
