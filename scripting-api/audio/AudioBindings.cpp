// Native bodies of KestoEngine.AudioSource.
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "scripting-api/audio/AudioSource.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingObjects.h"

namespace
{
using Handle = BraskObject*;

// The engine source behind `self`; a dead or unbound handle raises the runtime's
// null-reference exception.
::AudioSource& SourceOf(Handle self)
{
    return ReadOnlyScriptingObjectOfType<::AudioSource>(self).GetReference();
}

float AudioSource_Get_Custom_PropVolume(Handle self)
{
    return SourceOf(self).GetVolume();
}
void AudioSource_Set_Custom_PropVolume(Handle self, float value)
{
    SourceOf(self).SetVolume(value);
}
bool AudioSource_Get_Custom_PropLoop(Handle self)
{
    return SourceOf(self).GetLoop();
}
void AudioSource_Set_Custom_PropLoop(Handle self, bool value)
{
    SourceOf(self).SetLoop(value);
}
} // namespace

namespace KestoEngine
{
void RegisterAudioInternalCalls()
{
    struct Entry
    {
        const char* name;
        const void* function;
    };
    static const Entry kEntries[] = {
        {"KestoEngine.AudioSource::get_volume()", (const void*)&AudioSource_Get_Custom_PropVolume},
        {"KestoEngine.AudioSource::set_volume(single)", (const void*)&AudioSource_Set_Custom_PropVolume},
        {"KestoEngine.AudioSource::get_loop()", (const void*)&AudioSource_Get_Custom_PropLoop},
        {"KestoEngine.AudioSource::set_loop(bool)", (const void*)&AudioSource_Set_Custom_PropLoop},
    };
    for (const Entry& entry : kEntries)
        mono_add_internal_call(entry.name, entry.function);
}

void RegisterAudioScriptingClasses()
{
    Scripting::RegisterScriptClassForClassID(ClassID(AudioSource), AudioSource::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(AudioListener), AudioListener::StaticClass());
}
} // namespace KestoEngine
