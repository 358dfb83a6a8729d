/*
 * Gathers the class registration of the event-system sources behind a single call that runs their
 * functions one after another.
 */
#include "scripting-api/ui/event-systems/ScriptUiEventsClasses.h"

// Each source file of the library lists its own classes at its end.
namespace KestoEngine::EventSystems
{
// These are declared by hand, so a name or namespace that differs from the definition shows up
// only when linking. A further function needs both a declaration here and a call below.
void RegisterEventSystemClasses();
void RegisterEventTriggerClasses();
void RegisterExecuteEventsClasses();
void RegisterPhysicsRaycasterClasses();
void RegisterRaycasterManagerClasses();
void RegisterStandaloneInputModuleClasses();
void RegisterTouchInputModuleClasses();
void RegisterUIBehaviourClasses();
} // namespace KestoEngine::EventSystems

void KestoEngine::RegisterScriptUiEventsClasses()
{
    ::KestoEngine::EventSystems::RegisterEventSystemClasses();
    ::KestoEngine::EventSystems::RegisterEventTriggerClasses();
    ::KestoEngine::EventSystems::RegisterExecuteEventsClasses();
    ::KestoEngine::EventSystems::RegisterPhysicsRaycasterClasses();
    ::KestoEngine::EventSystems::RegisterRaycasterManagerClasses();
    ::KestoEngine::EventSystems::RegisterStandaloneInputModuleClasses();
    ::KestoEngine::EventSystems::RegisterTouchInputModuleClasses();
    ::KestoEngine::EventSystems::RegisterUIBehaviourClasses();
}
