/*
 * Implements the script-facing bundle classes as thin forwarders to native code. A call fetches
 * its function pointer from an ICallSlot, which carries the internal call's full name, and lands
 * in the body that RegisterAssetInternalCalls put under that name, so that registration has to
 * come first. Results return as plain object handles and are cast down unchecked, which makes the
 * native side responsible for wrapping them in the right class. AssetBundleRequest has no slot of
 * its own and goes through AssetBundle::Load.
 */
#include "scripting-api/assets/AssetBundle.h"

#include "scripting-api/bindings/InternalCalls.h"

namespace KestoEngine
{
namespace
{
using Handle = brask::Object*;
using brask::String;

// The pointer types repeat the parameter order of the native bodies by hand. An instance method
// passes its own object as the first Handle; CreateFromMemory is static and has none.
ICallSlot<Handle (*)(ByteArray*)> s_CreateFromMemory{nullptr, "KestoEngine.AssetBundle::CreateFromMemory(byte[])"};
ICallSlot<Handle (*)(Handle)> s_GetMainAsset{nullptr, "KestoEngine.AssetBundle::get_mainAsset()"};
ICallSlot<Handle (*)(Handle, String*, Handle)> s_Load{nullptr, "KestoEngine.AssetBundle::Load(string,System.Type)"};
ICallSlot<void (*)(Handle, bool)> s_Unload{nullptr, "KestoEngine.AssetBundle::Unload(bool)"};
ICallSlot<Handle (*)(Handle)> s_CreateRequestGetBundle{nullptr,
                                                       "KestoEngine.AssetBundleCreateRequest::get_assetBundle()"};
ICallSlot<void (*)(Handle)> s_DisableCompatibilityChecks{
    nullptr, "KestoEngine.AssetBundleCreateRequest::DisableCompatibilityChecks()"};
} // namespace

AssetBundleCreateRequest* AssetBundle::CreateFromMemory(ByteArray* binary)
{
    return static_cast<AssetBundleCreateRequest*>(s_CreateFromMemory.Get()(binary));
}
Object* AssetBundle::get_mainAsset()
{
    return static_cast<KestoEngine::Object*>(s_GetMainAsset.Get()(this));
}
Object* AssetBundle::Load(String* name, System::Type* type)
{
    // Neither argument is checked here; a null type raises in the native body.
    return static_cast<KestoEngine::Object*>(s_Load.Get()(this, name, type));
}
void AssetBundle::Unload(bool unloadAllLoadedObjects)
{
    s_Unload.Get()(this, unloadAllLoadedObjects);
}

void AssetBundle::Register(brask::ClassBuilder<AssetBundle>& c)
{
    using Self = AssetBundle;
    c.Name("KestoEngine", "AssetBundle", brask::kEngineImage)
        .Method("CreateFromMemory", &Self::CreateFromMemory)
        .Method("get_mainAsset", &Self::get_mainAsset)
        .Method("Load", &Self::Load)
        .Method("Unload", &Self::Unload);
}

AssetBundle* AssetBundleCreateRequest::get_assetBundle()
{
    return static_cast<AssetBundle*>(s_CreateRequestGetBundle.Get()(this));
}
void AssetBundleCreateRequest::DisableCompatibilityChecks()
{
    s_DisableCompatibilityChecks.Get()(this);
}

void AssetBundleCreateRequest::Register(brask::ClassBuilder<AssetBundleCreateRequest>& c)
{
    using Self = AssetBundleCreateRequest;
    c.Name("KestoEngine", "AssetBundleCreateRequest", brask::kEngineImage)
        .Method("get_assetBundle", &Self::get_assetBundle)
        .Method("DisableCompatibilityChecks", &Self::DisableCompatibilityChecks);
}

KestoEngine::Object* AssetBundleRequest::get_asset()
{
    // Checked here because the bundle is about to be dereferenced. m_Path and m_Type are passed on
    // as they stand and left to Load to judge.
    if (m_AssetBundle.Get() == nullptr)
        brask::RaiseNullReference();
    // Nothing is kept: each read of the property runs the load again, so callers that need the
    // asset repeatedly should hold on to it.
    return m_AssetBundle->Load(m_Path, m_Type);
}

void AssetBundleRequest::Register(brask::ClassBuilder<AssetBundleRequest>& c)
{
    using Self = AssetBundleRequest;
    // The fields are public in C++ but declared private to the script runtime, under the names
    // given as strings.
    c.Name("KestoEngine", "AssetBundleRequest", brask::kEngineImage)
        .Field("m_AssetBundle", &Self::m_AssetBundle, BRASK_FIELD_PRIVATE)
        .Field("m_Path", &Self::m_Path, BRASK_FIELD_PRIVATE)
        .Field("m_Type", &Self::m_Type, BRASK_FIELD_PRIVATE)
        .Method("get_asset", &Self::get_asset);
}
} // namespace KestoEngine

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterAssetBundleClasses()
{
    brask::ClassOf<AssetBundle>();
    brask::ClassOf<AssetBundleCreateRequest>();
    brask::ClassOf<AssetBundleRequest>();
}
} // namespace KestoEngine
