#include "scripting-api/network/ScriptNetworkClasses.h"

// Each source file of the library lists its own classes at its end.
namespace KestoEngine
{
void RegisterNetworkClasses();
} // namespace KestoEngine

void KestoEngine::RegisterScriptNetworkClasses()
{
    ::KestoEngine::RegisterNetworkClasses();
}
