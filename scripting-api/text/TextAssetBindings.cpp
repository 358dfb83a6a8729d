// Native bodies of KestoEngine.TextAsset: they unwrap the handle and read the engine asset's
// stored script text.
#include <cstring>
#include <string>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Mono/TextAsset.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/text/TextAsset.h"

namespace
{
using Handle = BraskObject*;

const std::string& StoredText(Handle self)
{
    return ReadOnlyScriptingObjectOfType<::TextAsset>(self).GetReference().GetScript();
}

Handle TextAsset_Get_Custom_PropText(Handle self)
{
    const std::string& stored = StoredText(self);
    // The text ends at the first zero byte, as a C string of the stored bytes would.
    return brask::String::New(std::string_view(stored.data(), strnlen(stored.data(), stored.size())));
}

Handle TextAsset_Get_Custom_PropBytes(Handle self)
{
    const std::string& stored = StoredText(self);
    auto* bytes = brask::Array<uint8_t>::New(stored.size());
    if (!stored.empty())
        memcpy(bytes->Data(), stored.data(), stored.size());
    return bytes;
}
} // namespace

namespace KestoEngine
{
void RegisterTextAssetInternalCalls()
{
    mono_add_internal_call("KestoEngine.TextAsset::get_text", (const void*)&TextAsset_Get_Custom_PropText);
    mono_add_internal_call("KestoEngine.TextAsset::get_bytes", (const void*)&TextAsset_Get_Custom_PropBytes);
}

void RegisterTextAssetScriptingClasses()
{
    Scripting::RegisterScriptClassForClassID(ClassID(TextAsset), TextAsset::StaticClass());
}
} // namespace KestoEngine
