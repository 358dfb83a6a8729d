#pragma once
// KestoEngine.EventSystems.ExecuteEvents.EventFunction<T1>: the call of one event-system handler,
// a delegate taking the handler (T1, a reference type) and the event's data, with no result.
#include "scripting-api/canvas/BaseEventData.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine::EventSystems
{
template <class T1> class EventFunction : public System::MulticastDelegate
{
    BRASK_CLASS(EventFunction, System::MulticastDelegate)
public:
    void Invoke(T1* handler, BaseEventData* eventData)
    {
        void* packed[3] = {brask::detail::PackArg(handler), brask::detail::PackArg(eventData)};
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
