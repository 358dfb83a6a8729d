/*
 * Describes the UI handler interfaces to the runtime and calls them on managed objects. Each
 * interface is registered with one abstract method and with the marker interface as its base;
 * HandlerMethod fetches that method from the class, and CallHandler invokes it on a handler. The
 * two are used in that order, the result of the first being the method argument of the second.
 */
#include "scripting-api/ui/event-systems/EventInterfaces.h"

#include "scripting-api/ui/event-systems/BaseEventData.h"
#include "scripting-api/ui/event-systems/BaseInputModule.h"
#include "scripting-api/ui/event-systems/BaseRaycaster.h"
#include "scripting-api/ui/event-systems/EventSystem.h"
#include "scripting-api/ui/event-systems/PointerEventData.h"
#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::EventSystems
{
void CallHandler(BraskMethod* method, brask::Object* handler, BaseEventData* eventData)
{
    // The cast to brask::Object comes first because the array holds untyped pointers, and no base
    // class conversion can happen once the type is gone. Nothing here compares the data's class
    // with the one the method declares, so the caller must pair them, for example axis data with
    // IMoveHandler.
    void* args[] = {static_cast<brask::Object*>(eventData)};
    // An interface method has no body of its own: the call resolves the handler class's
    // implementation through its interface map.
    brask::detail::InvokeOrThrow(method, handler, args);
}

BraskMethod* HandlerMethod(BraskClass* handlerInterface)
{
    // Taking the first method relies on each handler interface registering exactly one. The marker
    // interface registers none and gives null, as does a null class.
    return handlerInterface != nullptr && !handlerInterface->methods.empty() ? handlerInterface->methods.front()
                                                                             : nullptr;
}

void IEventSystemHandler::Register(brask::ClassBuilder<IEventSystemHandler>& c)
{
    c.Name("KestoEngine.EventSystems", "IEventSystemHandler", UI::kPackageImage).Interface();
}

// The C++ class name doubles as the runtime name through #Handler, so renaming a class renames the
// managed interface too. DataClass only shapes the signature of the abstract method.
#define KESTO_UI_HANDLER_REGISTER(Handler, MethodName, DataClass) \
    void Handler::Register(brask::ClassBuilder<Handler>& c) \
    { \
        c.Name("KestoEngine.EventSystems", #Handler, UI::kPackageImage) \
            .Interface() \
            .Implements(brask::ClassOf<IEventSystemHandler>()) \
            .Abstract<void(DataClass*)>(MethodName); \
    }
KESTO_UI_HANDLER_REGISTER(IPointerEnterHandler, "OnPointerEnter", PointerEventData)
KESTO_UI_HANDLER_REGISTER(IPointerExitHandler, "OnPointerExit", PointerEventData)
KESTO_UI_HANDLER_REGISTER(IPointerDownHandler, "OnPointerDown", PointerEventData)
KESTO_UI_HANDLER_REGISTER(IPointerUpHandler, "OnPointerUp", PointerEventData)
KESTO_UI_HANDLER_REGISTER(IPointerClickHandler, "OnPointerClick", PointerEventData)
KESTO_UI_HANDLER_REGISTER(IInitializePotentialDragHandler, "OnInitializePotentialDrag", PointerEventData)
KESTO_UI_HANDLER_REGISTER(IBeginDragHandler, "OnBeginDrag", PointerEventData)
KESTO_UI_HANDLER_REGISTER(IDragHandler, "OnDrag", PointerEventData)
KESTO_UI_HANDLER_REGISTER(IEndDragHandler, "OnEndDrag", PointerEventData)
KESTO_UI_HANDLER_REGISTER(IDropHandler, "OnDrop", PointerEventData)
KESTO_UI_HANDLER_REGISTER(IScrollHandler, "OnScroll", PointerEventData)
KESTO_UI_HANDLER_REGISTER(IUpdateSelectedHandler, "OnUpdateSelected", BaseEventData)
KESTO_UI_HANDLER_REGISTER(ISelectHandler, "OnSelect", BaseEventData)
KESTO_UI_HANDLER_REGISTER(IDeselectHandler, "OnDeselect", BaseEventData)
KESTO_UI_HANDLER_REGISTER(IMoveHandler, "OnMove", AxisEventData)
KESTO_UI_HANDLER_REGISTER(ISubmitHandler, "OnSubmit", BaseEventData)
KESTO_UI_HANDLER_REGISTER(ICancelHandler, "OnCancel", BaseEventData)
#undef KESTO_UI_HANDLER_REGISTER
} // namespace KestoEngine::EventSystems
