#include "scripting-api/core/ScriptCoreClasses.h"

// Each source file of the library lists its own classes at its end.
namespace KestoEngine
{
void RegisterObjectClasses();
} // namespace KestoEngine

void KestoEngine::RegisterScriptCoreClasses()
{
    ::KestoEngine::RegisterObjectClasses();
}
