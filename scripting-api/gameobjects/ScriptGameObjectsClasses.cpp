#include "scripting-api/gameobjects/ScriptGameObjectsClasses.h"

// Each source file of the library lists its own classes at its end.
void RegisterAttributesClasses();
namespace KestoEngine
{
void RegisterGameObjectClasses();
void RegisterScriptableObjectClasses();
void RegisterTransformClasses();
} // namespace KestoEngine

void KestoEngine::RegisterScriptGameObjectsClasses()
{
    ::RegisterAttributesClasses();
    ::KestoEngine::RegisterGameObjectClasses();
    ::KestoEngine::RegisterScriptableObjectClasses();
    ::KestoEngine::RegisterTransformClasses();
}
