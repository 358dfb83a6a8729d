#include "game/core/AssetBundleManager.h"

#include <string>

#include "game/core/Util.h"
#include "game/data/Symbol.h"
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/ZundaTools.h"

namespace game
{
void AssetBundleBase::Unload()
{
    if (thisAssetBundle != nullptr)
        thisAssetBundle->Unload(true);
    thisAssetBundle = nullptr;
}

WaitTextureAssetBundleObject* WaitTextureAssetBundleObject::New(brask::String* filename, eASSETSHADER eShader)
{
    WaitTextureAssetBundleObject* record = brask::NewObject<WaitTextureAssetBundleObject>();
    record->FileName = filename;
    record->shader = eShader;
    record->WaitList = Waiters::New();
    return record;
}

int32_t AssetBundleManager::BundleKey(brask::String* bundleName)
{
    return Symbol::Hash(bundleName);
}

void AssetBundleManager::Awake()
{
    SingletonBehaviour<AssetBundleManager>::Awake();
    assetBundles = Registry::New();
    CreatingAssetBundles = Loads::New();
    DontDestroyBundles = Keys::New();
}

void AssetBundleManager::AddBundle(int32_t bundleKey, brask::String* bundleName, KestoEngine::AssetBundle* assetBundle,
                                   KestoEngine::GameObject*)
{
    if (assetBundles->ContainsKey(bundleKey))
        return;
    brask::Ref<AssetBundleBase> entry = brask::NewObject<AssetBundleBase>();
    entry->thisAssetBundle = assetBundle;
    entry->bundleName = bundleName;
    assetBundles->set_Item(bundleKey, entry);
}

AssetBundleBase* AssetBundleManager::GetAssetBundle(brask::String* bundleName)
{
    return bundleName != nullptr ? GetAssetBundle(BundleKey(bundleName)) : nullptr;
}

AssetBundleBase* AssetBundleManager::GetAssetBundle(int32_t nBundleKey)
{
    brask::Ref<AssetBundleBase> entry;
    assetBundles->TryGetValue(nBundleKey, entry);
    return entry.Get();
}

void AssetBundleManager::AddDontDestroyBundle(int32_t bundleKey)
{
    DontDestroyBundles->Add(bundleKey);
}

void AssetBundleManager::DestroyAssetBundle(brask::String* bundleName)
{
    if (bundleName == nullptr)
        return;
    const int32_t key = BundleKey(bundleName);
    if (AssetBundleBase* entry = GetAssetBundle(key))
    {
        entry->Unload();
        assetBundles->Remove(key);
    }
}

void AssetBundleManager::DestroyAllBundles()
{
    for (int32_t i = 0; i < assetBundles->_count; ++i)
    {
        // Free slots carry a negative hash.
        if (assetBundles->_hashes->Data()[i] < 0 || DontDestroyBundles->Contains(assetBundles->_keys->Data()[i]))
            continue;
        assetBundles->_values->Data()[i]->Unload();
    }
    assetBundles->Clear();
}

void AssetBundleManager::DestroyBundlesExceptSome(
    System::Collections::Generic::List<brask::Ref<brask::String>>* exceptBundleNames)
{
    brask::Ref<Keys> kept = Keys::New();
    for (int32_t i = 0; exceptBundleNames != nullptr && i < exceptBundleNames->get_Count(); ++i)
        kept->Add(BundleKey(exceptBundleNames->get_Item(i).Get()));
    brask::Ref<Keys> doomed = Keys::New();
    for (int32_t i = 0; i < assetBundles->_count; ++i)
        if (assetBundles->_hashes->Data()[i] >= 0 && !kept->Contains(assetBundles->_keys->Data()[i]))
            doomed->Add(assetBundles->_keys->Data()[i]);
    for (int32_t i = 0; i < doomed->get_Count(); ++i)
    {
        const int32_t key = doomed->get_Item(i);
        GetAssetBundle(key)->Unload();
        assetBundles->Remove(key);
    }
}

WaitTextureAssetBundleObject* AssetBundleManager::GetCreateingAssetBundle(brask::String* FileName)
{
    for (int32_t i = 0; i < CreatingAssetBundles->get_Count(); ++i)
    {
        WaitTextureAssetBundleObject* record = CreatingAssetBundles->get_Item(i).Get();
        brask::String* name = record->FileName.Get();
        if (name == FileName || (name != nullptr && name->Equals(FileName)))
            return record;
    }
    return nullptr;
}

void AssetBundleManager::AddCreatingAssetBundle(WaitTextureAssetBundleObject* CreatingAsset)
{
    CreatingAssetBundles->Add(CreatingAsset);
}

AssetBundleManager::ByteArray* AssetBundleManager::GetAssetBundleBytes(brask::String* FileName)
{
    return zunda::ZundaTools::Load(FileName);
}

bool AssetBundleManager::HasAssetBundleBytes(brask::String* fileName)
{
    return zunda::ZundaTools::get_fileAccess() && Util::IsFileExists(fileName);
}

void AssetBundleBase::Register(brask::ClassBuilder<AssetBundleBase>& c)
{
    c.Name("", "AssetBundleBase")
        .Field("thisAssetBundle", &AssetBundleBase::thisAssetBundle)
        .Field("bundleName", &AssetBundleBase::bundleName)
        .Method("get_ThisAssetBundle", &AssetBundleBase::get_ThisAssetBundle)
        .Method("get_BundleName", &AssetBundleBase::get_BundleName)
        .Method("Unload", &AssetBundleBase::Unload);
}
BRASK_REGISTER_AT_STARTUP(AssetBundleBase)

void WaitTextureAssetBundleChildObject::Register(brask::ClassBuilder<WaitTextureAssetBundleChildObject>& c)
{
    using Self = WaitTextureAssetBundleChildObject;
    c.Name("", "WaitTextureAssetBundleChildObject")
        .Field("WaitObject", &Self::WaitObject)
        .Field("shader", &Self::shader)
        .Field("FileName", &Self::FileName);
}
BRASK_REGISTER_AT_STARTUP(WaitTextureAssetBundleChildObject)

void WaitTextureAssetBundleObject::Register(brask::ClassBuilder<WaitTextureAssetBundleObject>& c)
{
    using Self = WaitTextureAssetBundleObject;
    c.Name("", "WaitTextureAssetBundleObject")
        .Field("FileName", &Self::FileName)
        .Field("shader", &Self::shader)
        .Field("WaitList", &Self::WaitList);
}
BRASK_REGISTER_AT_STARTUP(WaitTextureAssetBundleObject)

void AssetBundleManager::Register(brask::ClassBuilder<AssetBundleManager>& c)
{
    using Self = AssetBundleManager;
    c.Name("", "AssetBundleManager")
        .Field("assetBundles", &Self::assetBundles)
        .Field("CreatingAssetBundles", &Self::CreatingAssetBundles)
        .Field("DontDestroyBundles", &Self::DontDestroyBundles)
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("AddBundle", &Self::AddBundle)
        .Method("GetAssetBundle", brask::Overload<AssetBundleBase*(brask::String*)>(&Self::GetAssetBundle))
        .Method("GetAssetBundle", brask::Overload<AssetBundleBase*(int32_t)>(&Self::GetAssetBundle))
        .Method("AddDontDestroyBundle", &Self::AddDontDestroyBundle)
        .Method("DestroyAssetBundle", &Self::DestroyAssetBundle)
        .Method("DestroyAllBundles", &Self::DestroyAllBundles)
        .Method("DestroyBundlesExceptSome", &Self::DestroyBundlesExceptSome)
        .Method("GetCreateingAssetBundle", &Self::GetCreateingAssetBundle)
        .Method("AddCreatingAssetBundle", &Self::AddCreatingAssetBundle)
        .Method("GetAssetBundleBytes", &Self::GetAssetBundleBytes)
        .Method("HasAssetBundleBytes", &Self::HasAssetBundleBytes);
}
BRASK_REGISTER_AT_STARTUP(AssetBundleManager)
} // namespace game

BRASK_ENUM_REGISTER(game::eASSETSHADER)
{
    c.Name("", "eASSETSHADER").EnumOf<int32_t>();
}
