#include "scripting-api/ui/event-systems/EventSystemRegistration.h"

#include "scripting-api/ui/event-systems/BaseRaycaster.h"
#include "scripting-api/ui/event-systems/EventSystem.h"
#include "scripting-api/ui/event-systems/EventTrigger.h"
#include "scripting-api/ui/event-systems/ExecuteEvents.h"
#include "scripting-api/ui/event-systems/PhysicsRaycaster.h"
#include "scripting-api/ui/event-systems/RaycasterManager.h"
#include "scripting-api/ui/event-systems/StandaloneInputModule.h"
#include "scripting-api/ui/event-systems/TouchInputModule.h"
#include "scripting-api/ui/layout/CanvasListPool.h"
#include "scripting-api/ui/layout/ComponentListPool.h"

namespace KestoEngine::EventSystems
{
void RegisterUIPackageScriptingClasses()
{
    // Script classes that register at start-up are dropped by the linker unless something names
    // them; naming them here keeps them in every program that registers the package.
    brask::ClassOf<EventSystem>();
    brask::ClassOf<ExecuteEvents>();
    brask::ClassOf<RaycasterManager>();
    brask::ClassOf<StandaloneInputModule>();
    brask::ClassOf<TouchInputModule>();
    brask::ClassOf<PhysicsRaycaster>();
    brask::ClassOf<Physics2DRaycaster>();
    brask::ClassOf<EventTrigger>();
    brask::ClassOf<UI::ComponentListPool>();
    brask::ClassOf<UI::CanvasListPool>();
}
} // namespace KestoEngine::EventSystems
