/*
 * Creates event data objects and forwards their selection and module queries to the event system
 * they were built with, so the data holds no selection state of its own. New allocates through the
 * runtime and then runs Ctor, which stores the event system; the forwarding accessors use that
 * reference without a check, so they need data built with an event system. The axis variant adds a
 * move vector and a direction on the same pattern.
 */
#include "scripting-api/ui/event-systems/BaseEventData.h"

#include "scripting-api/ui/event-systems/BaseInputModule.h"
#include "scripting-api/ui/event-systems/BaseRaycaster.h"
#include "scripting-api/ui/event-systems/EventSystem.h"
#include "scripting-api/ui/layout/PackageImage.h"

BRASK_ENUM_REGISTER(KestoEngine::EventSystems::MoveDirection)
{
    c.Name("KestoEngine.EventSystems", "MoveDirection", KestoEngine::UI::kPackageImage).EnumOf<int32_t>();
}

namespace KestoEngine::EventSystems
{
BaseEventData* BaseEventData::New(EventSystem* eventSystem)
{
    // Ctor stores only the event system and does not touch m_Used; code that reuses the object
    // clears the flag with Reset.
    BaseEventData* data = brask::NewObject<BaseEventData>();
    data->Ctor(eventSystem);
    return data;
}

BaseInputModule* BaseEventData::get_currentInputModule()
{
    return m_EventSystem->get_currentInputModule();
}

GameObject* BaseEventData::get_selectedObject()
{
    return m_EventSystem->get_currentSelectedGameObject();
}

void BaseEventData::set_selectedObject(GameObject* value)
{
    // Passing this hands the same object to the deselect and select handlers, so a Use by one of
    // them shows in get_used here.
    m_EventSystem->SetSelectedGameObject(value, this);
}

void BaseEventData::Register(brask::ClassBuilder<BaseEventData>& c)
{
    using Self = BaseEventData;
    c.Name("KestoEngine.EventSystems", "BaseEventData", UI::kPackageImage)
        .Field("m_EventSystem", &Self::m_EventSystem, BRASK_FIELD_PRIVATE | BRASK_FIELD_INIT_ONLY)
        .Field("m_Used", &Self::m_Used, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Reset", &Self::Reset)
        .Method("Use", &Self::Use)
        .Method("get_used", &Self::get_used)
        .Method("get_currentInputModule", &Self::get_currentInputModule)
        .Method("get_selectedObject", &Self::get_selectedObject)
        .Method("set_selectedObject", &Self::set_selectedObject);
}

AxisEventData* AxisEventData::New(EventSystem* eventSystem)
{
    AxisEventData* data = brask::NewObject<AxisEventData>();
    // This Ctor runs the base one first, then sets a zero vector and None, so fresh data reads as
    // no movement.
    data->Ctor(eventSystem);
    return data;
}

void AxisEventData::Register(brask::ClassBuilder<AxisEventData>& c)
{
    using Self = AxisEventData;
    c.Name("KestoEngine.EventSystems", "AxisEventData", UI::kPackageImage)
        .Field("<moveVector>k__BackingField", &Self::m_MoveVector, BRASK_FIELD_PRIVATE)
        .Field("<moveDir>k__BackingField", &Self::m_MoveDir, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_moveVector", &Self::get_moveVector)
        .Method("set_moveVector", &Self::set_moveVector)
        .Method("get_moveDir", &Self::get_moveDir)
        .Method("set_moveDir", &Self::set_moveDir);
}
} // namespace KestoEngine::EventSystems
