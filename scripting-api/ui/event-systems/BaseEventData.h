#pragma once
// The event data every UI event carries (KestoEngine.EventSystems.BaseEventData: the event system
// and whether a handler used the event) and that of move events (AxisEventData: the move vector
// and its direction).
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine::EventSystems
{
class EventSystem;
class BaseInputModule;

enum class MoveDirection : int32_t
{
    Left = 0,
    Up = 1,
    Right = 2,
    Down = 3,
    None = 4,
};
} // namespace KestoEngine::EventSystems
BRASK_ENUM(KestoEngine::EventSystems::MoveDirection)

namespace KestoEngine::EventSystems
{
class BaseEventData : public brask::Object
{
    BRASK_CLASS(BaseEventData, brask::Object)
public:
    brask::Ref<EventSystem> m_EventSystem;
    bool m_Used;

    static BaseEventData* New(EventSystem* eventSystem);
    void Ctor(EventSystem* eventSystem) { m_EventSystem = eventSystem; }
    void Reset() { m_Used = false; }
    void Use() { m_Used = true; }
    bool get_used() const { return m_Used; }
    BaseInputModule* get_currentInputModule();
    GameObject* get_selectedObject();
    // Selects through the event system with this data.
    void set_selectedObject(GameObject* value);
};

class AxisEventData : public BaseEventData
{
    BRASK_CLASS(AxisEventData, BaseEventData)
public:
    Vector2 m_MoveVector;
    MoveDirection m_MoveDir;

    static AxisEventData* New(EventSystem* eventSystem);
    void Ctor(EventSystem* eventSystem)
    {
        BaseEventData::Ctor(eventSystem);
        m_MoveVector = Vector2(0, 0);
        m_MoveDir = MoveDirection::None;
    }
    Vector2 get_moveVector() const { return m_MoveVector; }
    void set_moveVector(Vector2 value) { m_MoveVector = value; }
    MoveDirection get_moveDir() const { return m_MoveDir; }
    void set_moveDir(MoveDirection value) { m_MoveDir = value; }
};
} // namespace KestoEngine::EventSystems
