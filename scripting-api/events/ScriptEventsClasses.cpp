#include "scripting-api/events/ScriptEventsClasses.h"

// Each source file of the library lists its own classes at its end.
namespace KestoEngine::Events
{
void RegisterEventsClasses();
} // namespace KestoEngine::Events

void KestoEngine::RegisterScriptEventsClasses()
{
    ::KestoEngine::Events::RegisterEventsClasses();
}
