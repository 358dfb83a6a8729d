#include "scripting-api/behaviours/ScriptBehavioursClasses.h"

// Each source file of the library lists its own classes at its end.
namespace KestoEngine
{
void RegisterBehavioursClasses();
} // namespace KestoEngine

void KestoEngine::RegisterScriptBehavioursClasses()
{
    ::KestoEngine::RegisterBehavioursClasses();
}
