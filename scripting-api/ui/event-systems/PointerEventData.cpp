/*
 * Keeps the state of one pointer between frames and gives it to scripts as a class with public
 * fields. Input modules create a record through New, then write its fields directly; the pressed
 * object alone goes through a setter, because changing it also updates the previous press. The two
 * camera getters follow the raycast results stored in the record, so they are only as current as
 * those.
 */
#include "scripting-api/ui/event-systems/PointerEventData.h"

#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/ui/event-systems/BaseInputModule.h"
#include "scripting-api/ui/event-systems/BaseRaycaster.h"
#include "scripting-api/ui/event-systems/EventSystem.h"
#include "scripting-api/ui/layout/PackageImage.h"

BRASK_ENUM_REGISTER(KestoEngine::EventSystems::InputButton)
{
    // The slash nests the enum inside PointerEventData for scripts, although the C++ enum stands
    // at namespace level.
    c.Name("KestoEngine.EventSystems", "PointerEventData/InputButton", KestoEngine::UI::kPackageImage)
        .EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::EventSystems::FramePressState)
{
    c.Name("KestoEngine.EventSystems", "PointerEventData/FramePressState", KestoEngine::UI::kPackageImage)
        .EnumOf<int32_t>();
}

namespace KestoEngine::EventSystems
{
std::string TextOf(brask::Object* object)
{
    if (object == nullptr)
        return "";
    // A ToString that returns null also ends up as empty text, so callers can concatenate the
    // result without a check.
    brask::String* text = object->ToString();
    return text != nullptr ? text->ToUTF8() : "";
}

PointerEventData* PointerEventData::New(EventSystem* eventSystem)
{
    PointerEventData* data = brask::NewObject<PointerEventData>();
    // The constructor is called by hand after allocation; without it the record would lack the
    // defaults set there, such as the drag threshold switch.
    data->Ctor(eventSystem);
    return data;
}

void PointerEventData::Ctor(EventSystem* eventSystem)
{
    BaseEventData::Ctor(eventSystem);
    eligibleForClick = false;
    // A placeholder: PointerInputModule writes the real id right after creating the record and
    // before storing it under that id.
    pointerId = -1;
    position = Vector2(0, 0);
    delta = Vector2(0, 0);
    pressPosition = Vector2(0, 0);
    clickTime = 0;
    clickCount = 0;
    scrollDelta = Vector2(0, 0);
    useDragThreshold = true;
    dragging = false;
    button = InputButton::Left;
}

void PointerEventData::set_pointerPress(GameObject* value)
{
    // Keeps lastPress intact when the press is cleared twice, as happens when a drag has already
    // ended it before the release. Setting A, null, null leaves lastPress at A; without this
    // return the second null would erase it, and the next press on A would not count as a repeat.
    if (m_PointerPress == value)
        return;
    lastPress = m_PointerPress;
    m_PointerPress = value;
}

Camera* PointerEventData::get_enterEventCamera()
{
    // A raycast result without a module has no raycaster to ask, so the camera is null.
    return pointerCurrentRaycast.module == nullptr ? nullptr : pointerCurrentRaycast.module->get_eventCamera();
}

Camera* PointerEventData::get_pressEventCamera()
{
    // The press raycast is copied once when the press begins, so this camera stays the same while
    // the pointer moves over objects seen by others.
    return pointerPressRaycast.module == nullptr ? nullptr : pointerPressRaycast.module->get_eventCamera();
}

std::string PointerEventData::ToText()
{
    // Spelled as scripts print a bool, not as 1 or 0.
    auto flag = [](bool value) { return std::string(value ? "True" : "False"); };
    std::string text;
    text += "<b>Position</b>: " + position.ToString() + "\n";
    text += "<b>delta</b>: " + delta.ToString() + "\n";
    text += "<b>eligibleForClick</b>: " + flag(eligibleForClick) + "\n";
    text += "<b>pointerEnter</b>: " + TextOf(pointerEnter.Get()) + "\n";
    text += "<b>pointerPress</b>: " + TextOf(m_PointerPress.Get()) + "\n";
    text += "<b>lastPointerPress</b>: " + TextOf(lastPress.Get()) + "\n";
    text += "<b>pointerDrag</b>: " + TextOf(pointerDrag.Get()) + "\n";
    text += "<b>Use Drag Threshold</b>: " + flag(useDragThreshold) + "\n";
    return text;
}

void PointerEventData::Register(brask::ClassBuilder<PointerEventData>& c)
{
    using Self = PointerEventData;
    // The field and method strings are the names scripts see, so renaming a C++ member must leave
    // them unchanged. The private pressed object is reached through its getter and setter.
    c.Name("KestoEngine.EventSystems", "PointerEventData", UI::kPackageImage)
        .Field("m_PointerPress", &Self::m_PointerPress, BRASK_FIELD_PRIVATE)
        .Field("pointerEnter", &Self::pointerEnter)
        .Field("lastPress", &Self::lastPress)
        .Field("rawPointerPress", &Self::rawPointerPress)
        .Field("pointerDrag", &Self::pointerDrag)
        .Field("pointerCurrentRaycast", &Self::pointerCurrentRaycast)
        .Field("pointerPressRaycast", &Self::pointerPressRaycast)
        .Field("eligibleForClick", &Self::eligibleForClick)
        .Field("pointerId", &Self::pointerId)
        .Field("position", &Self::position)
        .Field("delta", &Self::delta)
        .Field("pressPosition", &Self::pressPosition)
        .Field("worldPosition", &Self::worldPosition)
        .Field("worldNormal", &Self::worldNormal)
        .Field("clickTime", &Self::clickTime)
        .Field("clickCount", &Self::clickCount)
        .Field("scrollDelta", &Self::scrollDelta)
        .Field("useDragThreshold", &Self::useDragThreshold)
        .Field("dragging", &Self::dragging)
        .Field("button", &Self::button)
        .Constructor(&Self::Ctor)
        .Method("get_pointerPress", &Self::get_pointerPress)
        .Method("set_pointerPress", &Self::set_pointerPress)
        .Method("get_enterEventCamera", &Self::get_enterEventCamera)
        .Method("get_pressEventCamera", &Self::get_pressEventCamera)
        .Method("IsPointerMoving", &Self::IsPointerMoving)
        .Method("IsScrolling", &Self::IsScrolling)
        .Method("ToString", &Self::ToString);
}
} // namespace KestoEngine::EventSystems
