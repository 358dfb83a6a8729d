// Native bodies of KestoEngine.Animation's internal calls.
#include "Runtime/Animation/PlaceholderClasses.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "scripting-api/animation/Animation.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingObjects.h"

namespace
{
bool Animation_Get_Custom_PropIsPlaying(BraskObject* self)
{
    return ReadOnlyScriptingObjectOfType<Animation>(self).GetReference().IsPlaying();
}
} // namespace

namespace KestoEngine
{
void RegisterAnimationInternalCalls()
{
    mono_add_internal_call("KestoEngine.Animation::get_isPlaying", (const void*)&Animation_Get_Custom_PropIsPlaying);
}

void RegisterAnimationScriptingClasses()
{
    Scripting::RegisterScriptClassForClassID(ClassID(Animation), Animation::StaticClass());
}
} // namespace KestoEngine
