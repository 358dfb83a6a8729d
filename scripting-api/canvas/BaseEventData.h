#pragma once
// KestoEngine.EventSystems.BaseEventData: the data of one event-system event, which a handler may
// mark used. This is the part the event functions pass on; the owning event system and what it
// answers (current input module, selected object) come with the event system.
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine::EventSystems
{
class BaseEventData : public brask::Object
{
    BRASK_CLASS(BaseEventData, brask::Object)
public:
    bool m_Used;

    static BaseEventData* New() { return brask::NewObject<BaseEventData>(); }
    void Reset() { m_Used = false; }
    void Use() { m_Used = true; }
    bool get_used() const { return m_Used; }
};
} // namespace KestoEngine::EventSystems
