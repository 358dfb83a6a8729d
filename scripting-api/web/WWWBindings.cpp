// Native bodies of KestoEngine.WWW: the transfer is the engine's (Runtime/Export/WWW), one
// reference of it held in the script object's m_Ptr.
#include <string>

#include "Runtime/Export/WWW/WWW.h"
#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/PlaceholderClasses.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "scripting-api/bindings/ICallString.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingArrays.h"
#include "scripting-api/bindings/ScriptingExceptions.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/web/WWW.h"

namespace
{
using Handle = BraskObject*;

constexpr const char* kDisposedMessage = "WWW class has already been disposed.";

// The transfer of a live script object; a null object or a released transfer raises.
::WWW& GetWWW(Handle self)
{
    return ScriptingObjectWithIntPtrField<::WWW>(self).GetReference(kDisposedMessage);
}

void WWW_CUSTOM_InitWWW(Handle self, BraskString* url, BraskArray* postData, BraskArray* iHeaders)
{
    Scripting::RaiseIfNull(self);
    const std::string utf8Url = ICallString(url).AsUTF8();
    ::WWW::Headers headers;
    const int count = iHeaders != nullptr ? GetScriptingArraySize(iHeaders) : 0;
    // Pairs of name and value; an odd last element has no value and is left out, and a later pair
    // of the same name replaces the earlier value.
    for (int i = 0; i < count - 1; i += 2)
    {
        const std::string name = ICallString(Scripting::GetScriptingArrayStringElementNoRefImpl(iHeaders, i));
        headers[name] = ICallString(Scripting::GetScriptingArrayStringElementNoRefImpl(iHeaders, i + 1)).AsUTF8();
    }
    const char* data = nullptr;
    int length = -1;
    if (postData != nullptr)
    {
        length = GetScriptingArraySize(postData);
        data = length > 0 ? scripting_array_element_ptr(postData, 0, 1) : nullptr;
    }
    ::WWW* www = ::WWW::Create(utf8Url.c_str(), data, length, headers, true, false, 0, 0);
    ScriptingObjectWithIntPtrField<::WWW>(self).SetPtr(www);
}

void WWW_CUSTOM_DestroyWWW(Handle self, bool cancel)
{
    if (self == nullptr)
        return;
    ScriptingObjectWithIntPtrField<::WWW> field(self);
    ::WWW* www = field.GetPtr();
    // Cleared first, so that Dispose followed by the finalizer releases once.
    field.SetPtr(nullptr);
    if (www == nullptr)
        return;
    if (cancel)
        www->Cancel();
    www->Release();
}

BraskArray* WWW_Get_Custom_PropBytes(Handle self)
{
    ::WWW& www = GetWWW(self);
    if (!www.HasDownloadedOrMayBlock())
        return Scripting::CreateScriptingByteArray(nullptr, 0);
    const uint8_t* data = www.GetData();
    const size_t size = www.GetSize();
    return Scripting::CreateScriptingByteArray(data, data != nullptr ? int(size) : 0);
}

BraskString* WWW_Get_Custom_PropError(Handle self)
{
    const std::string error = GetWWW(self).GetError();
    return error.empty() ? nullptr : scripting_string_new(error);
}

Handle WWW_CUSTOM_GetTexture(Handle self, bool markNonReadable)
{
    ::WWW& www = GetWWW(self);
    Texture2D* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
    texture->Reset();
    texture->AwakeFromLoad(kDefaultAwakeFromLoad);
    // Before completion the texture gets the empty buffer (the decoder's fallback picture).
    const bool complete = www.HasDownloadedOrMayBlock();
    LoadMemoryBufferIntoTexture(*texture, complete ? www.GetData() : nullptr, complete ? www.GetSize() : 0,
                                kLoadImageUncompressed, markNonReadable);
    return Scripting::ScriptingWrapperFor(texture);
}

bool WWW_Get_Custom_PropIsDone(Handle self)
{
    return GetWWW(self).IsDone();
}

float WWW_Get_Custom_PropProgress(Handle self)
{
    return GetWWW(self).GetProgress();
}

Handle WWW_Get_Custom_PropAssetBundle(Handle self)
{
    return Scripting::ScriptingWrapperFor(ExtractAssetBundle(GetWWW(self)));
}
} // namespace

namespace KestoEngine
{
void RegisterWebInternalCalls()
{
    struct Entry
    {
        const char* name;
        const void* function;
    };
    static const Entry kEntries[] = {
        {"KestoEngine.WWW::InitWWW(string,byte[],string[])", (const void*)&WWW_CUSTOM_InitWWW},
        {"KestoEngine.WWW::DestroyWWW(bool)", (const void*)&WWW_CUSTOM_DestroyWWW},
        {"KestoEngine.WWW::get_bytes()", (const void*)&WWW_Get_Custom_PropBytes},
        {"KestoEngine.WWW::get_error()", (const void*)&WWW_Get_Custom_PropError},
        {"KestoEngine.WWW::GetTexture(bool)", (const void*)&WWW_CUSTOM_GetTexture},
        {"KestoEngine.WWW::get_isDone()", (const void*)&WWW_Get_Custom_PropIsDone},
        {"KestoEngine.WWW::get_progress()", (const void*)&WWW_Get_Custom_PropProgress},
        {"KestoEngine.WWW::get_assetBundle()", (const void*)&WWW_Get_Custom_PropAssetBundle},
    };
    for (const Entry& entry : kEntries)
        mono_add_internal_call(entry.name, entry.function);
}
} // namespace KestoEngine
