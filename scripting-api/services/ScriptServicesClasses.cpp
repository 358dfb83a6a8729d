#include "scripting-api/services/ScriptServicesClasses.h"

// Each source file of the library lists its own classes at its end.
namespace KestoEngine
{
void RegisterApplicationClasses();
void RegisterDebugClasses();
void RegisterStackTraceUtilityClasses();
} // namespace KestoEngine

void KestoEngine::RegisterScriptServicesClasses()
{
    ::KestoEngine::RegisterApplicationClasses();
    ::KestoEngine::RegisterDebugClasses();
    ::KestoEngine::RegisterStackTraceUtilityClasses();
}
