#include "scripting-api/terrain/ScriptTerrainClasses.h"

// Each source file of the library lists its own classes at its end.
namespace KestoEngine
{
void RegisterTerrainScriptClasses();
} // namespace KestoEngine

void KestoEngine::RegisterScriptTerrainClasses()
{
    ::KestoEngine::RegisterTerrainScriptClasses();
}
