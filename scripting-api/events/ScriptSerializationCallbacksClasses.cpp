#include "scripting-api/events/ScriptSerializationCallbacksClasses.h"

// Each source file of the library lists its own classes at its end.
namespace KestoEngine
{
void RegisterSerializationCallbackReceiverClasses();
} // namespace KestoEngine

void KestoEngine::RegisterScriptSerializationCallbacksClasses()
{
    ::KestoEngine::RegisterSerializationCallbackReceiverClasses();
}
