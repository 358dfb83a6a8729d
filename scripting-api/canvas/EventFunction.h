#pragma once
// KestoEngine.EventSystems.ExecuteEvents.EventFunction<T1>: the call of one event-system handler,
// a delegate taking the handler (T1, a reference type) and the event's data, with no result. The
// event data class is the UI package's (scripting-api/ui/event-systems/BaseEventData.h); a program
// that registers a function also includes it.
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine::EventSystems
{
class BaseEventData;

template <class T1> class EventFunction : public System::MulticastDelegate
{
    BRASK_CLASS(EventFunction, System::MulticastDelegate)
public:
    void Invoke(T1* handler, BaseEventData* eventData)
    {
        // Script objects start with their header, so either pointer is the object itself.
        void* packed[3] = {reinterpret_cast<brask::Object*>(handler), reinterpret_cast<brask::Object*>(eventData)};
        DynamicInvoke(packed);
    }
    // A delegate calling `method` on `target` (null for a static method).
    static EventFunction* Create(brask::Object* target, BraskMethod* method)
    {
        return static_cast<EventFunction*>(System::MulticastDelegate::Create(StaticClass(), target, method));
    }
};

template <class T1> void EventFunction<T1>::Register(brask::ClassBuilder<EventFunction>& c)
{
    c.Name("KestoEngine.EventSystems", "ExecuteEvents/EventFunction`1", brask::kEngineImage)
        .Flags(BRASK_CLASS_SEALED)
        .GenericArgument(brask::ClassOf<T1>())
        .Method("Invoke", &EventFunction::Invoke);
}
} // namespace KestoEngine::EventSystems
