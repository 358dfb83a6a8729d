#include "scripting-api/web/WWW.h"

#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/web/WWWForm.h"
#include "stand-ins/brask/Text.h"

namespace KestoEngine
{
namespace
{
using Handle = brask::Object*;
using String = brask::String;

// One slot per internal call, shared by every member that calls it.
ICallSlot<void (*)(Handle, String*, ByteArray*, StringArray*)> s_InitWWW{
    nullptr, "KestoEngine.WWW::InitWWW(string,byte[],string[])"};
ICallSlot<void (*)(Handle, bool)> s_DestroyWWW{nullptr, "KestoEngine.WWW::DestroyWWW(bool)"};
ICallSlot<ByteArray* (*)(Handle)> s_GetBytes{nullptr, "KestoEngine.WWW::get_bytes()"};
ICallSlot<String* (*)(Handle)> s_GetError{nullptr, "KestoEngine.WWW::get_error()"};
ICallSlot<Handle (*)(Handle, bool)> s_GetTexture{nullptr, "KestoEngine.WWW::GetTexture(bool)"};
ICallSlot<bool (*)(Handle)> s_GetIsDone{nullptr, "KestoEngine.WWW::get_isDone()"};
ICallSlot<float (*)(Handle)> s_GetProgress{nullptr, "KestoEngine.WWW::get_progress()"};
ICallSlot<Handle (*)(Handle)> s_GetAssetBundle{nullptr, "KestoEngine.WWW::get_assetBundle()"};
} // namespace

WWW* WWW::New(String* url)
{
    WWW* www = brask::NewObject<WWW>();
    www->Ctor(url);
    return www;
}

WWW* WWW::New(String* url, WWWForm* form)
{
    WWW* www = brask::NewObject<WWW>();
    www->Ctor(url, form);
    return www;
}

void WWW::Ctor(String* url)
{
    InitWWW(url, nullptr, nullptr);
}

void WWW::Ctor(String* url, WWWForm* form)
{
    if (form == nullptr)
        brask::RaiseNullReference();
    InitWWW(url, form->get_data(), FlattenedHeadersFrom(form->get_headers()));
}

StringArray* WWW::FlattenedHeadersFrom(System::Collections::Hashtable* headers)
{
    if (headers == nullptr)
        return nullptr;
    StringArray* flat = StringArray::New(size_t(headers->get_Count()) * 2);
    size_t k = 0;
    headers->ForEach([&](brask::Ref<brask::Object>& key, brask::Ref<brask::Object>& value) {
        if (key == nullptr || value == nullptr)
            brask::RaiseNullReference();
        flat->Data()[2 * k] = key->ToString();
        flat->Data()[2 * k + 1] = value->ToString();
        ++k;
    });
    return flat;
}

System::Text::Encoding* WWW::get_DefaultEncoding()
{
    return System::Text::Encoding::get_ASCII();
}

ByteArray* WWW::get_bytes()
{
    return s_GetBytes.Get()(this);
}
String* WWW::get_error()
{
    return s_GetError.Get()(this);
}
Texture2D* WWW::GetTexture(bool markNonReadable)
{
    return static_cast<Texture2D*>(s_GetTexture.Get()(this, markNonReadable));
}
bool WWW::get_isDone()
{
    return s_GetIsDone.Get()(this);
}
float WWW::get_progress()
{
    return s_GetProgress.Get()(this);
}
AssetBundle* WWW::get_assetBundle()
{
    return static_cast<AssetBundle*>(s_GetAssetBundle.Get()(this));
}
void WWW::InitWWW(String* url, ByteArray* postData, StringArray* iHeaders)
{
    s_InitWWW.Get()(this, url, postData, iHeaders);
}
void WWW::DestroyWWW(bool cancel)
{
    s_DestroyWWW.Get()(this, cancel);
}

void WWW::Register(brask::ClassBuilder<WWW>& c)
{
    using Self = WWW;
    c.Name("KestoEngine", "WWW", brask::kEngineImage)
        .Implements(brask::ClassOf<System::Collections::IDisposable>())
        .Field("m_Ptr", &Self::m_Ptr, BRASK_FIELD_PRIVATE)
        .Constructor(brask::Overload<void(String*)>(&Self::Ctor))
        .Constructor(brask::Overload<void(String*, WWWForm*)>(&Self::Ctor))
        .Method("FlattenedHeadersFrom", &Self::FlattenedHeadersFrom)
        .Method("Dispose", &Self::Dispose)
        .Method("get_DefaultEncoding", &Self::get_DefaultEncoding)
        .Method("get_bytes", &Self::get_bytes)
        .Method("get_error", &Self::get_error)
        .Method("get_texture", &Self::get_texture)
        .Method("GetTexture", &Self::GetTexture)
        .Method("get_isDone", &Self::get_isDone)
        .Method("get_progress", &Self::get_progress)
        .Method("get_assetBundle", &Self::get_assetBundle)
        .Method("InitWWW", &Self::InitWWW)
        .Method("DestroyWWW", &Self::DestroyWWW)
        .Finalizer(&Self::Finalize);
}

CacheIndex CacheIndex::FromNative(const Native& native)
{
    CacheIndex index;
    index.name = native.name != nullptr ? String::New(native.name) : nullptr;
    index.bytesUsed = native.bytesUsed;
    index.expires = native.expires;
    return index;
}

void CacheIndex::Register(brask::ClassBuilder<CacheIndex>& c)
{
    c.Name("KestoEngine", "CacheIndex", brask::kEngineImage)
        .Field("name", &CacheIndex::name)
        .Field("bytesUsed", &CacheIndex::bytesUsed)
        .Field("expires", &CacheIndex::expires);
}
} // namespace KestoEngine

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterWWWClasses()
{
    brask::ClassOf<WWW>();
    brask::ClassOf<CacheIndex>();
}
} // namespace KestoEngine
