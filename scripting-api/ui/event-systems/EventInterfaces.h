#pragma once
// The handler interfaces of the UI events: IEventSystemHandler, the marker, and the seventeen
// interfaces of one method each that a component implements to receive an event. The runtime
// finds a component's implementation through its interface metadata (CallHandler).
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine::EventSystems
{
class BaseEventData;

class IEventSystemHandler : public brask::Object
{
    BRASK_CLASS(IEventSystemHandler, brask::Object)
};

#define KESTO_UI_HANDLER(Handler) \
    class Handler : public IEventSystemHandler \
    { \
        BRASK_CLASS(Handler, IEventSystemHandler) \
    };
KESTO_UI_HANDLER(IPointerEnterHandler)
KESTO_UI_HANDLER(IPointerExitHandler)
KESTO_UI_HANDLER(IPointerDownHandler)
KESTO_UI_HANDLER(IPointerUpHandler)
KESTO_UI_HANDLER(IPointerClickHandler)
KESTO_UI_HANDLER(IInitializePotentialDragHandler)
KESTO_UI_HANDLER(IBeginDragHandler)
KESTO_UI_HANDLER(IDragHandler)
KESTO_UI_HANDLER(IEndDragHandler)
KESTO_UI_HANDLER(IDropHandler)
KESTO_UI_HANDLER(IScrollHandler)
KESTO_UI_HANDLER(IUpdateSelectedHandler)
KESTO_UI_HANDLER(ISelectHandler)
KESTO_UI_HANDLER(IDeselectHandler)
KESTO_UI_HANDLER(IMoveHandler)
KESTO_UI_HANDLER(ISubmitHandler)
KESTO_UI_HANDLER(ICancelHandler)
#undef KESTO_UI_HANDLER

// Calls the interface method `method` (of a handler interface) on `handler` with the event data,
// through the handler class's implementation of the interface. Exceptions propagate.
void CallHandler(BraskMethod* method, brask::Object* handler, BaseEventData* eventData);
// The one method of a handler interface.
BraskMethod* HandlerMethod(BraskClass* handlerInterface);

// In a registration block: the class implements the handler interfaces I... (and so the marker).
template <class... I, class C> void ImplementHandlers(brask::ClassBuilder<C>& c)
{
    (c.Implements(brask::ClassOf<I>()), ...);
    c.Implements(brask::ClassOf<IEventSystemHandler>());
}
} // namespace KestoEngine::EventSystems
