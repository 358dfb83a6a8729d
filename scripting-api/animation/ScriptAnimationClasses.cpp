#include "scripting-api/animation/ScriptAnimationClasses.h"

// Each source file of the library lists its own classes at its end.
namespace KestoEngine
{
void RegisterAnimationScriptClasses();
} // namespace KestoEngine

void KestoEngine::RegisterScriptAnimationClasses()
{
    ::KestoEngine::RegisterAnimationScriptClasses();
}
