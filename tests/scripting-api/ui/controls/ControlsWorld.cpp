#include "tests/scripting-api/ui/controls/ControlsWorld.h"

#include <cstdio>

#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/UI/Canvas.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/ui/graphics/Image.h"
#include "tests/scripting-api/ui/event-systems/UIEventWorld.h"

namespace uicontrols
{
namespace K = KestoEngine;
namespace ES = KestoEngine::EventSystems;

void ControlListener::Clicked()
{
    uievents::Heard().push_back(m_Text->ToUTF8() + ":click");
}

void ControlListener::Changed(bool value)
{
    uievents::Heard().push_back(m_Text->ToUTF8() + (value ? ":true" : ":false"));
}

void ControlListener::Moved(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, ":%.3f", value);
    uievents::Heard().push_back(m_Text->ToUTF8() + text);
}

void ControlListener::Scrolled(K::Vector2 position)
{
    char text[64];
    std::snprintf(text, sizeof text, ":%.3f,%.3f", position.x, position.y);
    uievents::Heard().push_back(m_Text->ToUTF8() + text);
}

void ControlListener::Register(brask::ClassBuilder<ControlListener>& c)
{
    c.Name("UIControlTests", "ControlListener")
        .Field("m_Text", &ControlListener::m_Text)
        .Method("Clicked", &ControlListener::Clicked)
        .Method("Changed", &ControlListener::Changed)
        .Method("Moved", &ControlListener::Moved)
        .Method("Scrolled", &ControlListener::Scrolled);
}

namespace
{
ControlListener* NewListener(const char* text)
{
    ControlListener* listener = brask::NewObject<ControlListener>();
    listener->m_Text = brask::String::New(text);
    return listener;
}
} // namespace

K::Events::KestoAction<>* ClickRecorder(const char* text)
{
    BraskMethod* method = brask_class_get_method_from_name(ControlListener::StaticClass(), "Clicked", 0);
    return K::Events::KestoAction<>::Create(NewListener(text), method);
}

K::Events::KestoAction<bool>* ChangeRecorder(const char* text)
{
    BraskMethod* method = brask_class_get_method_from_name(ControlListener::StaticClass(), "Changed", 1);
    return K::Events::KestoAction<bool>::Create(NewListener(text), method);
}

K::Events::KestoAction<float>* ValueRecorder(const char* text)
{
    BraskMethod* method = brask_class_get_method_from_name(ControlListener::StaticClass(), "Moved", 1);
    return K::Events::KestoAction<float>::Create(NewListener(text), method);
}

K::Events::KestoAction<K::Vector2>* PositionRecorder(const char* text)
{
    BraskMethod* method = brask_class_get_method_from_name(ControlListener::StaticClass(), "Scrolled", 1);
    return K::Events::KestoAction<K::Vector2>::Create(NewListener(text), method);
}

void ControlsWorld::SetUpTestSuite()
{
    ControlListener::StaticClass();
    UILayoutWorld::SetUpTestSuite();
}

void ControlsWorld::SetUp()
{
    UILayoutWorld::SetUp();
    K::UI::Selectable::ResetForTests();
    uievents::Heard().clear();
    m_EventSystem = NewEventSystem();
}

void ControlsWorld::TearDown()
{
    UILayoutWorld::TearDown();
    K::UI::Selectable::ResetForTests();
}

K::Canvas* ControlsWorld::Canvas()
{
    if (m_Canvas == nullptr)
        m_Canvas = NewCanvas("Canvas");
    return m_Canvas;
}

void ControlsWorld::AddImage(K::RectTransform* rect)
{
    rect->get_gameObject()->AddComponent<K::UI::Image>();
}

ES::PointerEventData* ControlsWorld::Pointer(ES::InputButton button)
{
    ES::PointerEventData* data = ES::PointerEventData::New(m_EventSystem);
    data->button = button;
    return data;
}

ES::BaseEventData* ControlsWorld::Plain()
{
    return ES::BaseEventData::New(m_EventSystem);
}

K::Color ControlsWorld::Tint(K::UI::Selectable* control)
{
    ::ColorRGBAf c = EngineRenderer(control->get_targetGraphic())->GetColor();
    return K::Color(c.r, c.g, c.b, c.a);
}

void ControlsWorld::EndOfFrame()
{
    GetDelayedCallManager().Update(DelayedCallMode::EndOfFrame);
}

void ControlsWorld::Frames(double total, double seconds)
{
    for (double t = 0; t < total - 1e-9; t += seconds)
        Frame(seconds);
}
} // namespace uicontrols
