#include "scripting-api/input/ScriptInputClasses.h"

// Each source file of the library lists its own classes at its end.
namespace KestoEngine
{
void RegisterInputClasses();
} // namespace KestoEngine

void KestoEngine::RegisterScriptInputClasses()
{
    ::KestoEngine::RegisterInputClasses();
}
