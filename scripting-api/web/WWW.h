#pragma once
// KestoEngine.WWW: the scripts' HTTP client. The script object holds one reference of the engine's
// transfer in m_Ptr (its first field, where a coroutine that yields it finds the transfer); the
// transfer runs on in the background and its body is read as bytes, a texture or an asset bundle.
// Every member after Dispose raises NullReferenceException "WWW class has already been disposed.".
#include <cstdint>

#include "scripting-api/web/WWWTranscoder.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace System::Text
{
class Encoding;
}

namespace KestoEngine
{
class AssetBundle;
class Texture2D;
class WWWForm;

using StringArray = brask::Array<brask::Ref<brask::String>>;

class WWW : public brask::Object
{
    BRASK_CLASS(WWW, brask::Object)
public:
    intptr_t m_Ptr; // the native transfer; 0 once disposed

    // A GET of `url`.
    static WWW* New(brask::String* url);
    // A POST of the form's body with its headers (a GET when the body is empty); a null form raises
    // NullReferenceException.
    static WWW* New(brask::String* url, WWWForm* form);
    void Ctor(brask::String* url);
    void Ctor(brask::String* url, WWWForm* form);

    // The table as name, value, name, value, ... (its own enumeration order); null for a null table.
    // A null value raises NullReferenceException.
    static StringArray* FlattenedHeadersFrom(System::Collections::Hashtable* headers);

    // Cancels a running transfer and releases it.
    void Dispose() { DestroyWWW(true); }
    // Releases without cancelling: a coroutine still waiting keeps the transfer going.
    void Finalize() { DestroyWWW(false); }

    static System::Text::Encoding* get_DefaultEncoding();
    // An empty array until the download has completed, then a copy of the body.
    ByteArray* get_bytes();
    // Null unless the transfer failed.
    brask::String* get_error();
    Texture2D* get_texture() { return GetTexture(false); }
    // A new texture holding the decoded body (an empty one before completion).
    Texture2D* GetTexture(bool markNonReadable);
    bool get_isDone();
    float get_progress();
    // The body opened as an asset bundle; null before completion or for data that is not one.
    AssetBundle* get_assetBundle();

    void InitWWW(brask::String* url, ByteArray* postData, StringArray* iHeaders);
    void DestroyWWW(bool cancel);
};

// KestoEngine.CacheIndex: one entry of the download cache's index, as the cache reports it.
struct CacheIndex
{
    BRASK_STRUCT(CacheIndex)
    brask::Ref<brask::String> name;
    int32_t bytesUsed;
    int32_t expires;

    // The engine's form of an entry: UTF-8 name, then the two counts.
    struct Native
    {
        const char* name;
        int32_t bytesUsed;
        int32_t expires;
    };
    static CacheIndex FromNative(const Native& native);
};

// Registers the native bodies of WWW's internal calls (the player's start of the script runtime).
void RegisterWebInternalCalls();
} // namespace KestoEngine
