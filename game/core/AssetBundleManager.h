#pragma once
// AssetBundleManager: the registry of downloaded asset bundles loaded in memory, keyed by the
// string hash of the bundle name, with the keys that survive DestroyAllBundles, the loads in
// flight, and the stored bundle files in the persistent data folder. A registered bundle is served
// from memory to every later request without touching its file.
//
// AssetBundleBase: one registered bundle; unloading it unloads every object loaded from it.
#include <cstdint>

#include "game/core/Singleton.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h" // brask::Enumerator

namespace KestoEngine
{
class AssetBundle;
class AudioSource;
class GameObject;
class Material;
} // namespace KestoEngine

namespace zunda
{
class UIAtlas;
}

namespace game
{
class StringAudioClipAction;

enum class eASSETSHADER : int32_t
{
    NONE = 0,
    WHITE = 1,
    BLACK = 2,
    BLUR = 3,
    MAX = 4, // count, not a shader
};

class AssetBundleBase : public brask::Object
{
    BRASK_CLASS(AssetBundleBase, brask::Object)
public:
    brask::Ref<KestoEngine::AssetBundle> thisAssetBundle;
    brask::Ref<brask::String> bundleName;

    KestoEngine::AssetBundle* get_ThisAssetBundle() { return thisAssetBundle.Get(); }
    brask::String* get_BundleName() { return bundleName.Get(); }
    // Unloads the bundle with every object loaded from it, then forgets it.
    void Unload();
};

// One waiter of a load in flight: the widget, its tint and the name it asked for.
class WaitTextureAssetBundleChildObject : public brask::Object
{
    BRASK_CLASS(WaitTextureAssetBundleChildObject, brask::Object)
public:
    brask::Ref<KestoEngine::GameObject> WaitObject;
    eASSETSHADER shader;
    brask::Ref<brask::String> FileName;
};

// One load in flight and the widgets waiting on it.
class WaitTextureAssetBundleObject : public brask::Object
{
    BRASK_CLASS(WaitTextureAssetBundleObject, brask::Object)
public:
    using Waiters = System::Collections::Generic::List<brask::Ref<WaitTextureAssetBundleChildObject>>;
    brask::Ref<brask::String> FileName;
    eASSETSHADER shader;
    brask::Ref<Waiters> WaitList;

    static WaitTextureAssetBundleObject* New(brask::String* filename, eASSETSHADER eShader);
};

class AssetBundleManager : public SingletonBehaviour<AssetBundleManager>
{
    BRASK_CLASS(AssetBundleManager, SingletonBehaviour<AssetBundleManager>)
public:
    using Registry = System::Collections::Generic::Dictionary<int32_t, brask::Ref<AssetBundleBase>>;
    using Loads = System::Collections::Generic::List<brask::Ref<WaitTextureAssetBundleObject>>;
    using Keys = System::Collections::Generic::List<int32_t>;
    using Materials = System::Collections::Generic::Dictionary<int32_t, brask::Ref<KestoEngine::Material>>;
    using ByteArray = brask::Array<uint8_t>;

    brask::Ref<Registry> assetBundles;
    brask::Ref<Loads> CreatingAssetBundles;
    // Materials copied from an atlas for a tint, by material key.
    brask::Ref<Materials> CopyAlphaMaterials;
    brask::Ref<Keys> DontDestroyBundles;
    // Downloads one load may start (missing file, hash mismatch) before it gives up.
    static constexpr int32_t c_DefaultMaxBundleDownloads = 3;
    int32_t m_MaxBundleDownloads;

    // The key of a bundle name: the runtime's string hash (case-sensitive).
    static int32_t BundleKey(brask::String* bundleName);
    // The key of an atlas's copied material for a tint: the hash of the name followed by the
    // tint's member name ("WHITE", "BLACK", "BLUR").
    static int32_t MaterialKey(brask::String* name, eASSETSHADER eShader);
    // Whether a type object stands for the class.
    static bool IsTypeOf(System::Type* type, BraskClass* klass);
    // Builds a bundle from stored bytes, a frame a step until it is made; then `*bundle` holds it
    // (none when the bytes hold no bundle). A loader steps it inside its own coroutine (MoveNext,
    // yielding each Current), so the wait takes the frames it took before and no more.
    static brask::Enumerator BuildFromMemory(ByteArray* bytes, brask::Ref<KestoEngine::AssetBundle>* bundle);

    void Awake();
    void Start() {}

    // ---- Registry
    // Registers the bundle under the key unless the key is registered already.
    void AddBundle(int32_t bundleKey, brask::String* bundleName, KestoEngine::AssetBundle* assetBundle,
                   KestoEngine::GameObject* instantiatedObject);
    AssetBundleBase* GetAssetBundle(brask::String* bundleName);
    AssetBundleBase* GetAssetBundle(int32_t nBundleKey);
    void AddDontDestroyBundle(int32_t bundleKey);
    // Unloads and forgets the bundle of the name, when registered.
    void DestroyAssetBundle(brask::String* bundleName);
    // Unloads every bundle whose key is not kept, then empties the registry (kept bundles stay
    // loaded but are no longer registered) and destroys every copied material.
    void DestroyAllBundles();
    // Unloads and forgets every bundle not named in the list (kept ones included), with a copied
    // material stored under the same key.
    void DestroyBundlesExceptSome(System::Collections::Generic::List<brask::Ref<brask::String>>* exceptBundleNames);
    KestoEngine::Material* GetCopyAlphaMaterial(int32_t nKey);

    // ---- Loads in flight
    WaitTextureAssetBundleObject* GetCreateingAssetBundle(brask::String* FileName);
    // Whether the load last asked for LoadObject (the name its ResourceLoadAssetCheck keeps) is
    // still in flight; false when it asked for none, or the load has ended or was given up.
    bool IsLoadInFlight(KestoEngine::GameObject* LoadObject);
    void AddCreatingAssetBundle(WaitTextureAssetBundleObject* CreatingAsset);
    // Completes a texture load: dresses each waiter still alive and still waiting for this name
    // with the bundle's atlas in its own tint, then drops the record. eShader is not used.
    void RemoveCreatingAssetBundle(brask::String* CreateCompleteName, eASSETSHADER eShader);
    // Drops the record of a load that ended without a bundle, so a later request starts anew.
    void RetireCreatingAssetBundle(brask::String* FileName);

    // ---- Textures
    // The entry point of the screens: dresses the widget at once when the bundle is registered,
    // else starts a load (or joins the one in flight) and marks the widget as waiting for it.
    void ExecutePlayTextureAssetLoad(KestoEngine::GameObject* LoadObject, brask::String* FileName, System::Type* type,
                                     eASSETSHADER eShader);
    void LoadTextureAssetObject(brask::String* FileName, System::Type* type, KestoEngine::GameObject* LoadObject,
                                eASSETSHADER eShader);
    void ExecuteTextureAsset(AssetBundleBase* assetbundleBase, System::Type* type, KestoEngine::GameObject* LoadObject,
                             eASSETSHADER eShader);
    // Puts the atlas on the target's texture widget, enabled, drawn with the tint's shader: NONE
    // shares the atlas's sprite material, a tint uses the atlas's copy for that tint (made once,
    // not saved, trilinear).
    void ApplyAssetBundle(brask::String* name, KestoEngine::GameObject* TargetObject, zunda::UIAtlas* SrcAtlas,
                          eASSETSHADER eShader);
    // The combining shader of a tint by name; null for MAX and anything else.
    static brask::String* GetShader(eASSETSHADER eShader);

    // ---- Sounds
    // The entry point of the sound manager: plays a registered bundle at once, else starts its
    // load (a request for a name whose load is in flight is dropped: nothing plays for it).
    void ExecutePlaySoundAssetLoad(KestoEngine::AudioSource* AudioSrc, brask::String* FileName, System::Type* type,
                                   bool OneShot);
    void LoadSoundAssetObject(KestoEngine::AudioSource* AudioSrc, brask::String* FileName, System::Type* type,
                              bool OneShot);
    // Hands the bundle to the sound manager when `type` is the audio clip type.
    void ExecuteSoundAsset(KestoEngine::AudioSource* AudioSrc, AssetBundleBase* assetbundleBase, System::Type* type,
                           bool OneShot);
    // Loads a sound bundle and hands its clip to `endAction` (the music). Nothing while a load of
    // the name with an in-flight record runs; this form makes no record itself.
    void LoadSoundAssetObject(brask::String* FileName, StringAudioClipAction* endAction);

    // ---- Stored files
    // The bytes of persistent data folder + "/" + name; null when missing or file access is off.
    ByteArray* GetAssetBundleBytes(brask::String* FileName);
    bool HasAssetBundleBytes(brask::String* fileName);
};
} // namespace game
BRASK_ENUM(game::eASSETSHADER)
