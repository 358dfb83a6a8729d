#pragma once
// KestoEngine.AssetBundle (the script handle of a loaded bundle: its main asset, assets by name
// and type, unloading), AssetBundleCreateRequest (a bundle opened from bytes in memory on the
// loading thread) and AssetBundleRequest (an asset read from a bundle when asked for).
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/web/WWWTranscoder.h"

namespace KestoEngine
{
class AssetBundleCreateRequest;

class AssetBundle : public Object
{
    BRASK_CLASS(AssetBundle, Object)
public:
    // Null for a null array; otherwise a request whose bundle comes after the loading thread and the
    // main thread's integration.
    static AssetBundleCreateRequest* CreateFromMemory(ByteArray* binary);
    // The main asset (its preload group loaded first), or null.
    Object* get_mainAsset();
    // The first asset stored under the name (any letter case) of the type, or the first component of
    // the type on a game object stored there; null when none. A null type raises
    // NullReferenceException "(null)".
    Object* Load(brask::String* name, System::Type* type);
    // Unloads the bundle; with unloadAllLoadedObjects also every object loaded from it.
    void Unload(bool unloadAllLoadedObjects);
};

class AssetBundleCreateRequest : public AsyncOperation
{
    BRASK_CLASS(AssetBundleCreateRequest, AsyncOperation)
public:
    // Null until the request is done, and when the bytes were not a usable bundle.
    AssetBundle* get_assetBundle();
    // Opens the bundle even when its scripts or classes differ from the running ones.
    void DisableCompatibilityChecks();
};

class AssetBundleRequest : public AsyncOperation
{
    BRASK_CLASS(AssetBundleRequest, AsyncOperation)
public:
    brask::Ref<AssetBundle> m_AssetBundle;
    brask::Ref<brask::String> m_Path;
    brask::Ref<System::Type> m_Type;
    // m_AssetBundle.Load(m_Path, m_Type), whatever the request's state; a null bundle raises.
    KestoEngine::Object* get_asset();
};

// Registers the classes of this family (and the bundle's engine class id) and the native bodies of
// their internal calls. Run by the player's start of the script runtime.
void RegisterAssetScriptingClasses();
void RegisterAssetInternalCalls();
} // namespace KestoEngine
