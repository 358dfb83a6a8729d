#include "scripting-api/text/ScriptTextClasses.h"

// Each source file of the library lists its own classes at its end.
namespace KestoEngine
{
void RegisterFontClasses();
} // namespace KestoEngine

void KestoEngine::RegisterScriptTextClasses()
{
    ::KestoEngine::RegisterFontClasses();
}
