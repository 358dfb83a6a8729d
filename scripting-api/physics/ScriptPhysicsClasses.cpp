#include "scripting-api/physics/ScriptPhysicsClasses.h"

// Each source file of the library lists its own classes at its end.
namespace KestoEngine
{
void RegisterColliderClasses();
void RegisterPhysicsScriptClasses();
void RegisterPhysics2DScriptClasses();
} // namespace KestoEngine

void KestoEngine::RegisterScriptPhysicsClasses()
{
    ::KestoEngine::RegisterColliderClasses();
    ::KestoEngine::RegisterPhysicsScriptClasses();
    ::KestoEngine::RegisterPhysics2DScriptClasses();
}
