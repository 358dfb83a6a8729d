#include "scripting-api/assets/ScriptAssetsClasses.h"

// Each source file of the library lists its own classes at its end.
namespace KestoEngine
{
void RegisterAssetBundleClasses();
void RegisterResourcesClasses();
} // namespace KestoEngine

void KestoEngine::RegisterScriptAssetsClasses()
{
    ::KestoEngine::RegisterAssetBundleClasses();
    ::KestoEngine::RegisterResourcesClasses();
}
