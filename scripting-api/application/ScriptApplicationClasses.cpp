#include "scripting-api/application/ScriptApplicationClasses.h"

// Each source file of the library lists its own classes at its end.
namespace KestoEngine
{
void RegisterSystemClockClasses();
void RegisterTimeAndRandomClasses();
} // namespace KestoEngine

void KestoEngine::RegisterScriptApplicationClasses()
{
    ::KestoEngine::RegisterSystemClockClasses();
    ::KestoEngine::RegisterTimeAndRandomClasses();
}
