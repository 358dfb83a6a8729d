#include "scripting-api/audio/ScriptAudioClasses.h"

// Each source file of the library lists its own classes at its end.
namespace KestoEngine
{
void RegisterAudioSourceClasses();
} // namespace KestoEngine

void KestoEngine::RegisterScriptAudioClasses()
{
    ::KestoEngine::RegisterAudioSourceClasses();
}
