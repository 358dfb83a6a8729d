/*
 * Turns UI events into lines of text in the shared Heard() log, so a test can compare what was
 * called and in which order. Each handler records its line first and only then does anything
 * further, such as throwing, dispatching another event, changing the selection or marking the
 * event used. The Register functions describe the classes to the script runtime by name, handler
 * interfaces, fields and methods. RegisterProbes sets this off for all of them and has to run
 * before a test adds a probe to an object.
 */
#include "tests/scripting-api/ui/event-systems/UIEventProbes.h"

#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/ui/event-systems/BaseInputModule.h"
#include "scripting-api/ui/event-systems/BaseRaycaster.h"
#include "scripting-api/ui/event-systems/EventSystem.h"
#include "scripting-api/ui/event-systems/ExecuteEvents.h"
#include "tests/scripting-api/ui/event-systems/UIEventWorld.h"

namespace uievents
{
using namespace KestoEngine::EventSystems;

// An empty tag leaves out its colon too: an object "box" gives "box:OnDrag", and with the tag "a"
// it gives "box:OnDrag:a".
void Record(KestoEngine::Component* self, const char* event, const std::string& tag)
{
    std::string line = self->get_gameObject()->get_name()->ToUTF8() + ":" + event;
    if (!tag.empty())
        line += ":" + tag;
    Heard().push_back(line);
}

void AllEvents::OnMove(AxisEventData* data)
{
    const KestoEngine::Vector2 v = data->get_moveVector();
    // The tag carries the vector's x and y and then the direction as its enum number, so a test
    // can check the values along with the call.
    Record(this, "OnMove", FormatValues("{0} {1} {2}", v.x, v.y, static_cast<int>(data->get_moveDir())));
}

void ClickProbe::OnPointerClick(PointerEventData*)
{
    // A tag that was never set is null and counts as empty. The line is written before the throw
    // below, so a click that throws still shows in the log.
    Record(this, "OnPointerClick", m_Tag != nullptr ? m_Tag->ToUTF8() : std::string());
    if (m_Throws)
        brask::Throw<System::InvalidOperationException>("the probe throws");
}

void PressProbe::OnPointerClick(PointerEventData* data)
{
    m_LastClickCount = data->clickCount;
    Record(this, "OnPointerClick");
}

void NestedClick::OnPointerClick(PointerEventData* data)
{
    Record(this, "OnPointerClick");
    // Runs inside the outer click and hands on the same event data. This probe's own line
    // therefore comes before those of the drop handlers it reaches.
    ExecuteEvents::ExecuteHierarchy(m_Target.Get(), data, ExecuteEvents::get_dropHandler());
}

void Reselector::OnSelect(BaseEventData* data)
{
    Record(this, "OnSelect");
    // Asks for a new selection while the one that called this handler is still in progress,
    // passing on the same event data.
    data->m_EventSystem->SetSelectedGameObject(m_Target.Get(), data);
}

void UpdateUser::OnUpdateSelected(BaseEventData* data)
{
    Record(this, "OnUpdateSelected");
    // The call is recorded either way; m_Use only decides whether the event is marked used.
    if (m_Use)
        data->Use();
}

// Unlike AllEvents, leaves out the vector and direction, so its line is just the object and the
// event.
void UpdateUser::OnMove(AxisEventData*)
{
    Record(this, "OnMove");
}

void AllEvents::Register(brask::ClassBuilder<AllEvents>& c)
{
    // The trigger's interface map reaches the overrides through its own virtual methods.
    c.Name("UIEventTests", "AllEvents");
}

void ClickProbe::Register(brask::ClassBuilder<ClickProbe>& c)
{
    c.Name("UIEventTests", "ClickProbe");
    ImplementHandlers<IPointerClickHandler>(c);
    c.Field("m_Tag", &ClickProbe::m_Tag)
        .Field("m_Throws", &ClickProbe::m_Throws)
        .Method("OnPointerClick", &ClickProbe::OnPointerClick);
}

void PressProbe::Register(brask::ClassBuilder<PressProbe>& c)
{
    using Self = PressProbe;
    c.Name("UIEventTests", "PressProbe");
    // Each interface listed here has its method of the same event registered below; a new handler
    // needs both entries.
    ImplementHandlers<IPointerDownHandler, IPointerUpHandler, IPointerClickHandler, IInitializePotentialDragHandler,
                      IBeginDragHandler, IDragHandler, IEndDragHandler>(c);
    c.Field("m_LastClickCount", &Self::m_LastClickCount)
        .Method("OnPointerDown", &Self::OnPointerDown)
        .Method("OnPointerUp", &Self::OnPointerUp)
        .Method("OnPointerClick", &Self::OnPointerClick)
        .Method("OnInitializePotentialDrag", &Self::OnInitializePotentialDrag)
        .Method("OnBeginDrag", &Self::OnBeginDrag)
        .Method("OnDrag", &Self::OnDrag)
        .Method("OnEndDrag", &Self::OnEndDrag);
}

void DropProbe::Register(brask::ClassBuilder<DropProbe>& c)
{
    c.Name("UIEventTests", "DropProbe");
    // Pointer up and click are handled but pointer down is not, so a press on this probe finds no
    // down handler on it.
    ImplementHandlers<IDropHandler, IPointerUpHandler, IPointerClickHandler>(c);
    c.Method("OnDrop", &DropProbe::OnDrop)
        .Method("OnPointerUp", &DropProbe::OnPointerUp)
        .Method("OnPointerClick", &DropProbe::OnPointerClick);
}

void NestedClick::Register(brask::ClassBuilder<NestedClick>& c)
{
    c.Name("UIEventTests", "NestedClick");
    ImplementHandlers<IPointerClickHandler>(c);
    c.Field("m_Target", &NestedClick::m_Target).Method("OnPointerClick", &NestedClick::OnPointerClick);
}

void Reselector::Register(brask::ClassBuilder<Reselector>& c)
{
    c.Name("UIEventTests", "Reselector");
    // Hearing deselect as well shows in the log when the nested selection takes the selection away
    // from this object.
    ImplementHandlers<ISelectHandler, IDeselectHandler>(c);
    c.Field("m_Target", &Reselector::m_Target)
        .Method("OnSelect", &Reselector::OnSelect)
        .Method("OnDeselect", &Reselector::OnDeselect);
}

void UpdateUser::Register(brask::ClassBuilder<UpdateUser>& c)
{
    using Self = UpdateUser;
    c.Name("UIEventTests", "UpdateUser");
    ImplementHandlers<IUpdateSelectedHandler, IMoveHandler, ISubmitHandler, ICancelHandler>(c);
    c.Field("m_Use", &Self::m_Use)
        .Method("OnUpdateSelected", &Self::OnUpdateSelected)
        .Method("OnMove", &Self::OnMove)
        .Method("OnSubmit", &Self::OnSubmit)
        .Method("OnCancel", &Self::OnCancel);
}

void TriggerListener::Heard(brask::Ref<BaseEventData>)
{
    // The qualifier is needed: inside this class plain Heard names the method itself, not the log.
    // The line is the bare text, without an object name.
    uievents::Heard().push_back(m_Text->ToUTF8());
}

void TriggerListener::Register(brask::ClassBuilder<TriggerListener>& c)
{
    c.Name("UIEventTests", "TriggerListener")
        .Field("m_Text", &TriggerListener::m_Text)
        .Method("Heard", &TriggerListener::Heard);
}

KestoEngine::Events::KestoAction<brask::Ref<BaseEventData>>* RecordingListener(const char* text)
{
    TriggerListener* listener = brask::NewObject<TriggerListener>();
    listener->m_Text = brask::String::New(text);
    // Looked up by name and argument count, so "Heard" and 1 must stay in step with the
    // registration above and the method's single parameter.
    BraskMethod* method = brask_class_get_method_from_name(TriggerListener::StaticClass(), "Heard", 1);
    return KestoEngine::Events::KestoAction<brask::Ref<BaseEventData>>::Create(listener, method);
}

// The returned classes are dropped; the calls matter for registering each class. A new probe needs
// its own line here.
void RegisterProbes()
{
    TriggerListener::StaticClass();
    AllEvents::StaticClass();
    ClickProbe::StaticClass();
    PressProbe::StaticClass();
    DropProbe::StaticClass();
    NestedClick::StaticClass();
    Reselector::StaticClass();
    UpdateUser::StaticClass();
}
} // namespace uievents
