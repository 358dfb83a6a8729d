#include "scripting-api/web/ScriptWebClasses.h"

// Each source file of the library lists its own classes at its end.
namespace KestoEngine
{
void RegisterWWWClasses();
void RegisterWWWFormClasses();
void RegisterWWWTranscoderClasses();
} // namespace KestoEngine

void KestoEngine::RegisterScriptWebClasses()
{
    ::KestoEngine::RegisterWWWClasses();
    ::KestoEngine::RegisterWWWFormClasses();
    ::KestoEngine::RegisterWWWTranscoderClasses();
}
