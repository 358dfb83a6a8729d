/*
 * Serves downloaded bundles to texture widgets and audio sources, from memory when the name is
 * registered and through a load object otherwise. A request hashes its name and looks in the
 * registry; on a miss, a record normally goes into the list of loads in flight and a component on
 * a scene-surviving object takes over. The bundle has to be registered before
 * RemoveCreatingAssetBundle runs, since that dresses the waiting widgets from the registry. Tinted
 * material copies are shared by key. Awake makes the collections, so it must run before the
 * registry or the lists are used.
 */
#include "game/core/AssetBundleManager.h"

#include <string>

#include "game/core/CSoundManager.h"
#include "game/core/GameActions.h"
#include "game/core/ResourceLoadAssetCheck.h"
#include "game/core/ResourceLoadAssetCompo.h"
#include "game/core/UIValues.h" // KeptName
#include "game/core/Util.h"
#include "game/data/Symbol.h"
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/audio/AudioSource.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/rendering/Graphics.h" // Material, Shader
#include "scripting-api/services/Application.h"
#include "zunda/UIAtlas.h"
#include "zunda/UITexture.h"
#include "zunda/ZundaTools.h"

namespace game
{
void AssetBundleBase::Unload()
{
    // A second call finds null here and does nothing. The entry itself stays in the registry until
    // the caller removes it, and a lookup in between returns an entry without a bundle.
    if (thisAssetBundle != nullptr)
        thisAssetBundle->Unload(true);
    thisAssetBundle = nullptr;
}

// Makes a record with an empty waiter list, so callers can add to it at once. The record's tint is
// that of the first request; each waiter carries its own, and that is the one used for dressing.
WaitTextureAssetBundleObject* WaitTextureAssetBundleObject::New(brask::String* filename, eASSETSHADER eShader)
{
    WaitTextureAssetBundleObject* record = brask::NewObject<WaitTextureAssetBundleObject>();
    record->FileName = filename;
    record->shader = eShader;
    record->WaitList = Waiters::New();
    return record;
}

// Registry keys, kept keys and material keys all start from this hash, so a key made any other way
// would not find its entry.
int32_t AssetBundleManager::BundleKey(brask::String* bundleName)
{
    return Symbol::Hash(bundleName);
}

namespace
{
// Compares by text and accepts null on either side: two nulls are the same name, a null and a text
// are not.
bool SameName(brask::String* a, brask::String* b)
{
    return a == b || (a != nullptr && a->Equals(b));
}
} // namespace

namespace
{
// The main asset as a game object, or null when it is none or something else.
KestoEngine::GameObject* MainGameObject(KestoEngine::AssetBundle* bundle)
{
    brask::Object* main = bundle != nullptr ? bundle->get_mainAsset() : nullptr;
    // The class is tested before the static_cast, which checks nothing itself. A bundle whose main
    // asset is, say, an audio clip gives null here.
    if (main == nullptr ||
        !brask_class_is_subclass_of(main->GetClass(), brask::ClassOf<KestoEngine::GameObject>(), true))
        return nullptr;
    return static_cast<KestoEngine::GameObject*>(main);
}

// A load object that survives scene loads, with its load component.
ResourceLoadAssetCompo* NewLoadObject(const std::string& name)
{
    brask::Ref<KestoEngine::GameObject> loader = KestoEngine::GameObject::New(brask::String::New(name));
    // Without this a scene change would destroy the object in the middle of its load, and the
    // record of that load would stay in the list with later requests for the name waiting on it.
    KestoEngine::Object::DontDestroyOnLoad(reinterpret_cast<KestoEngine::Object*>(loader.Get()));
    return loader->AddComponent<ResourceLoadAssetCompo>();
}
} // namespace

// Each tint of a name gets its own key. For a name "Menu" and WHITE the key is that of
// "MenuWHITE", which differs from the bundle's own key, that of "Menu". MAX and unknown values
// share the ending "MAX".
int32_t AssetBundleManager::MaterialKey(brask::String* name, eASSETSHADER eShader)
{
    const char* member = "MAX";
    switch (eShader)
    {
        case eASSETSHADER::NONE: member = "NONE"; break;
        case eASSETSHADER::WHITE: member = "WHITE"; break;
        case eASSETSHADER::BLACK: member = "BLACK"; break;
        case eASSETSHADER::BLUR: member = "BLUR"; break;
        default: break;
    }
    // The key of the joined text, taken on from the name's own key: a texture applied makes no string.
    return Symbol::HashFollowedBy(BundleKey(name), member);
}

brask::Enumerator AssetBundleManager::BuildFromMemory(ByteArray* bytes, brask::Ref<KestoEngine::AssetBundle>* bundle)
{
    // The coroutine outlives the call that made it, so it keeps its own reference to the bytes
    // across the yields. The caller must likewise keep the target of `bundle` alive until the
    // enumerator has ended.
    brask::Ref<ByteArray> held = bytes;
    brask::Ref<KestoEngine::AssetBundleCreateRequest> request = KestoEngine::AssetBundle::CreateFromMemory(held.Get());
    // Each yield hands control back until the next step. The result is written only after the
    // request is done, so `*bundle` keeps its earlier value while waiting.
    while (!request->get_isDone())
        co_yield nullptr;
    *bundle = request->get_assetBundle();
}

// Compares the class handle for equality, so a type derived from the class does not match, and a
// null type gives false. The cast relies on the type object being a RuntimeType.
bool AssetBundleManager::IsTypeOf(System::Type* type, BraskClass* klass)
{
    auto* runtimeType = static_cast<System::RuntimeType*>(type);
    return runtimeType != nullptr && runtimeType->m_Class == reinterpret_cast<intptr_t>(klass);
}

void AssetBundleManager::Awake()
{
    // The base class's Awake runs first, then the collections are made. The other methods use them
    // without a null check.
    SingletonBehaviour<AssetBundleManager>::Awake();
    m_MaxBundleDownloads = c_DefaultMaxBundleDownloads;
    assetBundles = Registry::New();
    CreatingAssetBundles = Loads::New();
    CopyAlphaMaterials = Materials::New();
    DontDestroyBundles = Keys::New();
}

// The first bundle under a key wins. On a duplicate, the bundle passed in is neither stored nor
// unloaded, so it remains the caller's to deal with.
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
    // Stays null when the key is unknown, which is how callers learn that a load is needed.
    brask::Ref<AssetBundleBase> entry;
    assetBundles->TryGetValue(nBundleKey, entry);
    return entry.Get();
}

// Adding a key twice does no harm, since the list is only asked whether it contains a key.
// DestroyAllBundles is the one method that consults it.
void AssetBundleManager::AddDontDestroyBundle(int32_t bundleKey)
{
    DontDestroyBundles->Add(bundleKey);
}

// Unloads the bundle even when its key is on the kept list. Names that are null or not registered
// are ignored.
void AssetBundleManager::DestroyAssetBundle(brask::String* bundleName)
{
    if (bundleName == nullptr)
        return;
    const int32_t key = BundleKey(bundleName);
    if (AssetBundleBase* entry = GetAssetBundle(key))
    {
        // Unloading comes before the removal, because the entry pointer was borrowed from the
        // registry.
        entry->Unload();
        assetBundles->Remove(key);
    }
}

void AssetBundleManager::DestroyAllBundles()
{
    // The loop runs over slots and not over entries. After three additions and the removal of the
    // first, get_Count() is 2 but _count is still 3; a loop up to get_Count() would miss the
    // bundle in slot 2.
    for (int32_t i = 0; i < assetBundles->_count; ++i)
    {
        // Free slots carry a negative hash.
        if (assetBundles->_hashes->Data()[i] < 0 || DontDestroyBundles->Contains(assetBundles->_keys->Data()[i]))
            continue;
        assetBundles->_values->Data()[i]->Unload();
    }
    // The kept keys stay in DontDestroyBundles, so a bundle registered again under one of them is
    // spared next time too.
    assetBundles->Clear();
    for (int32_t i = 0; i < CopyAlphaMaterials->_count; ++i)
        if (CopyAlphaMaterials->_hashes->Data()[i] >= 0)
            KestoEngine::Object::Destroy(CopyAlphaMaterials->_values->Data()[i].Get());
    // The copies were just destroyed. Left in the table, they would be handed out by
    // GetCopyAlphaMaterial and no new copy would be made.
    CopyAlphaMaterials->Clear();
}

KestoEngine::Material* AssetBundleManager::GetCopyAlphaMaterial(int32_t nKey)
{
    brask::Ref<KestoEngine::Material> material;
    CopyAlphaMaterials->TryGetValue(nKey, material);
    return material.Get();
}

// Works in two passes, first collecting the doomed keys and then unloading them, because removing
// entries would change the dictionary while its slots are being walked. A null or empty list
// spares nothing.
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
        // The key was taken from the registry just above and occurs once in the list, so the
        // lookup finds an entry.
        GetAssetBundle(key)->Unload();
        assetBundles->Remove(key);
        if (brask::Ref<KestoEngine::Material> material = GetCopyAlphaMaterial(key))
        {
            KestoEngine::Object::Destroy(material.Get());
            CopyAlphaMaterials->Remove(key);
        }
    }
}

// Searches the list in order and returns the first record of the name. The comparison is by text,
// so a request with another string object of the same content joins the same load.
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

// Each missing link, be it the object, its check component or the name, gives false. The check
// keeps its name after a load has ended, so the list of records decides and not the name alone.
bool AssetBundleManager::IsLoadInFlight(KestoEngine::GameObject* LoadObject)
{
    brask::Ref<ResourceLoadAssetCheck> check =
        LoadObject != nullptr ? LoadObject->GetComponent<ResourceLoadAssetCheck>() : nullptr;
    brask::Ref<brask::String> name = check != nullptr ? check->get_LoadFileName() : nullptr;
    return name != nullptr && GetCreateingAssetBundle(name.Get()) != nullptr;
}

// Does not look for a record of the same name; the load methods here do that before they call it.
void AssetBundleManager::AddCreatingAssetBundle(WaitTextureAssetBundleObject* CreatingAsset)
{
    CreatingAssetBundles->Add(CreatingAsset);
}

void AssetBundleManager::RemoveCreatingAssetBundle(brask::String* CreateCompleteName, eASSETSHADER)
{
    // Holds a reference of its own, because the record is still used while it leaves the list.
    brask::Ref<WaitTextureAssetBundleObject> record = GetCreateingAssetBundle(CreateCompleteName);
    if (record == nullptr)
        return;
    // Looked up once for all waiters. If the bundle is not registered by now, every waiter is
    // passed over and the record is still dropped.
    brask::Ref<AssetBundleBase> entry = GetAssetBundle(CreateCompleteName);
    for (int32_t i = 0; i < record->WaitList->get_Count(); ++i)
    {
        WaitTextureAssetBundleChildObject* waiter = record->WaitList->get_Item(i).Get();
        brask::Ref<KestoEngine::GameObject> target = waiter->WaitObject.Get();
        if (target == nullptr)
            continue;
        // The widget asked for another bundle since.
        auto* check = target->GetComponent<ResourceLoadAssetCheck>();
        // A widget that asked for "a" and then for "b" is a waiter of both loads, but its check
        // names "b". When "a" completes it is skipped here, so a late load cannot overwrite the
        // newer picture. A target without a check component is dressed.
        if (check != nullptr && !SameName(check->get_LoadFileName(), waiter->FileName.Get()))
            continue;
        if (entry == nullptr || entry->get_ThisAssetBundle() == nullptr)
            continue;
        brask::Ref<KestoEngine::GameObject> atlasObject = MainGameObject(entry->get_ThisAssetBundle());
        if (atlasObject == nullptr)
            continue;
        if (auto* atlas = atlasObject->GetComponent<zunda::UIAtlas>())
            ApplyAssetBundle(CreateCompleteName, target.Get(), atlas, waiter->shader);
    }
    record->WaitList->Clear();
    CreatingAssetBundles->Remove(record);
}

// The waiters go with the record and are not dressed. The next request for the name finds neither
// a bundle nor a record, and so makes a new load object.
void AssetBundleManager::RetireCreatingAssetBundle(brask::String* FileName)
{
    if (brask::Ref<WaitTextureAssetBundleObject> record = GetCreateingAssetBundle(FileName))
        CreatingAssetBundles->Remove(record);
}

// The registry is asked first, so a record and a load object are made only for a bundle that is
// not in memory. A null name is ignored and leaves the widget as it is.
void AssetBundleManager::ExecutePlayTextureAssetLoad(KestoEngine::GameObject* LoadObject, brask::String* FileName,
                                                     System::Type* type, eASSETSHADER eShader)
{
    if (FileName == nullptr)
        return;
    if (AssetBundleBase* entry = GetAssetBundle(FileName))
        ExecuteTextureAsset(entry, type, LoadObject, eShader);
    else
        LoadTextureAssetObject(FileName, type, LoadObject, eShader);
}

// Several widgets share one load. If two ask for the same name in turn, the first makes the record
// and the load object, and the second only adds a waiter with its own tint. Both FileName and
// LoadObject must be non-null, as they are used unchecked.
void AssetBundleManager::LoadTextureAssetObject(brask::String* FileName, System::Type* type,
                                                KestoEngine::GameObject* LoadObject, eASSETSHADER eShader)
{
    brask::Ref<WaitTextureAssetBundleObject> record = GetCreateingAssetBundle(FileName);
    if (record == nullptr)
    {
        record = WaitTextureAssetBundleObject::New(FileName, eShader);
        // The record is listed before the load is started, so the name can be found as in flight
        // from the load's beginning.
        AddCreatingAssetBundle(record.Get());
        NewLoadObject("TextureLoadObject" + FileName->ToUTF8())->CreateLoadCompo(type, FileName, eShader);
    }
    brask::Ref<WaitTextureAssetBundleChildObject> waiter = brask::NewObject<WaitTextureAssetBundleChildObject>();
    waiter->WaitObject = LoadObject;
    waiter->shader = eShader;
    waiter->FileName = FileName;
    record->WaitList->Add(waiter);
    ResourceLoadAssetCheck* check = LoadObject->GetComponent<ResourceLoadAssetCheck>();
    if (check == nullptr)
        check = LoadObject->AddComponent<ResourceLoadAssetCheck>();
    // Replaces the name of an earlier request. RemoveCreatingAssetBundle compares it with each
    // waiter's name, and IsLoadInFlight reads it to find the record.
    check->set_LoadFileName(FileName);
}

void AssetBundleManager::ExecuteTextureAsset(AssetBundleBase* assetbundleBase, System::Type* type,
                                             KestoEngine::GameObject* LoadObject, eASSETSHADER eShader)
{
    // Does nothing outside play mode or for a type other than exactly UITexture.
    if (!KestoEngine::Application::get_isPlaying() || !IsTypeOf(type, brask::ClassOf<zunda::UITexture>()))
        return;
    brask::Ref<KestoEngine::GameObject> atlasObject = MainGameObject(assetbundleBase->get_ThisAssetBundle());
    if (atlasObject == nullptr)
        return;
    // The atlas's name keys the tinted copies of its material only: a plain texture asks for none.
    if (auto* atlas = atlasObject->GetComponent<zunda::UIAtlas>())
        ApplyAssetBundle(eShader != eASSETSHADER::NONE ? atlasObject->get_name() : nullptr, LoadObject, atlas, eShader);
}

namespace
{
// The filter mode belongs to the texture and not to the material, so it changes for every material
// that draws with the same texture.
void DrawTrilinear(KestoEngine::Material* material)
{
    if (material != nullptr && material->get_mainTexture() != nullptr)
        material->get_mainTexture()->set_filterMode(KestoEngine::FilterMode::Trilinear);
}
} // namespace

// Picks the shader and the material for the tint, then hands both to the widget. The name only
// serves to build the key of a tinted copy, so it may be null for NONE.
void AssetBundleManager::ApplyAssetBundle(brask::String* name, KestoEngine::GameObject* TargetObject,
                                          zunda::UIAtlas* SrcAtlas, eASSETSHADER eShader)
{
    brask::Ref<brask::String> shaderName = GetShader(eShader);
    // A tint without a shader name, such as MAX, leaves the shader null, and the null is passed on
    // to the material and the widget.
    brask::Ref<KestoEngine::Shader> shader =
        shaderName != nullptr ? KestoEngine::Shader::Find(shaderName.Get()) : nullptr;
    brask::Ref<KestoEngine::Material> material = SrcAtlas->get_spriteMaterial();
    if (eShader != eASSETSHADER::NONE)
    {
        // A tint needs a material of its own: setting its shader on the atlas's sprite material
        // would change every widget that shares it. The first widget to ask for WHITE makes the
        // copy, and later ones with the same name and tint find it under the key.
        const int32_t key = MaterialKey(name, eShader);
        brask::Ref<KestoEngine::Material> copy = GetCopyAlphaMaterial(key);
        // An atlas without a sprite material has nothing to copy: the widget gets none.
        if (copy == nullptr && material != nullptr)
        {
            copy = KestoEngine::Material::New(material.Get());
            copy->set_hideFlags(KestoEngine::HideFlags::DontSave);
            copy->set_shader(shader.Get());
            DrawTrilinear(copy.Get());
            copy->CopyPropertiesFromMaterial(material.Get());
            // The table lets later widgets reuse the copy and lets DestroyAllBundles find it to
            // destroy it.
            CopyAlphaMaterials->set_Item(key, copy);
        }
        // Replaces the atlas's material even when there is no copy, so a tinted widget is not
        // drawn with the untinted material.
        material = copy;
    }
    auto* widget = TargetObject->GetComponent<zunda::UITexture>();
    if (widget == nullptr)
        return;
    widget->set_enabled(true);
    widget->set_material(material.Get());
    // For NONE this is the atlas's shared sprite material, so the shader is set for all its users.
    if (material != nullptr)
        material->set_shader(shader.Get());
    widget->set_shader(shader.Get());
    DrawTrilinear(material.Get());
}

// Sounds follow the path of textures: a registered bundle goes straight to the sound manager,
// otherwise a load starts that remembers the audio source. Nothing happens outside play mode or
// for a null name.
void AssetBundleManager::ExecutePlaySoundAssetLoad(KestoEngine::AudioSource* AudioSrc, brask::String* FileName,
                                                   System::Type* type, bool OneShot)
{
    if (!KestoEngine::Application::get_isPlaying() || FileName == nullptr)
        return;
    if (AssetBundleBase* entry = GetAssetBundle(FileName))
        ExecuteSoundAsset(AudioSrc, entry, type, OneShot);
    else
        LoadSoundAssetObject(AudioSrc, FileName, type, OneShot);
}

void AssetBundleManager::LoadSoundAssetObject(KestoEngine::AudioSource* AudioSrc, brask::String* FileName,
                                              System::Type* type, bool OneShot)
{
    // A sound load keeps one audio source, so a second request cannot join it as a widget joins a
    // texture load.
    if (GetCreateingAssetBundle(FileName) != nullptr)
        return;
    brask::Ref<WaitTextureAssetBundleObject> record = WaitTextureAssetBundleObject::New(FileName, eASSETSHADER::NONE);
    AddCreatingAssetBundle(record.Get());
    brask::Ref<ResourceLoadAssetCompo> load = NewLoadObject("SoundLoadObject" + FileName->ToUTF8());
    load->CreateLoadCompo(type, FileName, eASSETSHADER::NONE);
    // Tells the load component where to play and whether as a one-shot, since this call returns
    // without waiting for the bundle.
    load->SetAudioSource(AudioSrc, OneShot);
    // The record only marks the load as in flight: its waiter, the load object, has no atlas to
    // take.
    brask::Ref<WaitTextureAssetBundleChildObject> waiter = brask::NewObject<WaitTextureAssetBundleChildObject>();
    waiter->WaitObject = load->get_gameObject();
    waiter->shader = eASSETSHADER::NONE;
    waiter->FileName = FileName;
    record->WaitList->Add(waiter);
}

// Plays nothing when the type is not exactly AudioClip or when there is no sound manager instance.
void AssetBundleManager::ExecuteSoundAsset(KestoEngine::AudioSource* AudioSrc, AssetBundleBase* assetbundleBase,
                                           System::Type* type, bool OneShot)
{
    if (!IsTypeOf(type, brask::ClassOf<KestoEngine::AudioClip>()))
        return;
    if (CSoundManager* sound = CSoundManager::get_Instance())
        sound->PlaySoundAssetBundle(AudioSrc, assetbundleBase->get_ThisAssetBundle(), OneShot);
}

// Goes straight to a load without asking the registry, and hands the result to the action instead
// of an audio source. The type is fixed to AudioClip here, so the caller gives none.
void AssetBundleManager::LoadSoundAssetObject(brask::String* FileName, StringAudioClipAction* endAction)
{
    if (FileName == nullptr || GetCreateingAssetBundle(FileName) != nullptr)
        return;
    brask::Ref<ResourceLoadAssetCompo> load = NewLoadObject("SoundLoadObject" + FileName->ToUTF8());
    load->CreateLoadCompo(KestoEngine::TypeOfClass(brask::ClassOf<KestoEngine::AudioClip>()), FileName,
                          eASSETSHADER::NONE);
    load->SetAudioclipLoadCompleteAction(endAction);
}

// The texts are passed to Shader::Find, so each must match the name its shader is declared with.
// Changing one here alone would leave that tint without its shader.
brask::String* AssetBundleManager::GetShader(eASSETSHADER eShader)
{
    switch (eShader)
    {
        case eASSETSHADER::NONE: return uivalues::KeptName("Custom/Combine RGB and Alpha");
        case eASSETSHADER::WHITE: return uivalues::KeptName("Custom/Combine RGB and Alpha (White)");
        case eASSETSHADER::BLACK: return uivalues::KeptName("Custom/Combine RGB and Alpha (Black)");
        case eASSETSHADER::BLUR: return uivalues::KeptName("Custom/Combine RGB and Alpha (Blur)");
        default: return nullptr;
    }
}

AssetBundleManager::ByteArray* AssetBundleManager::GetAssetBundleBytes(brask::String* FileName)
{
    return zunda::ZundaTools::Load(FileName);
}

// File access is tested first, so the file system is not asked when access is off.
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

void WaitTextureAssetBundleChildObject::Register(brask::ClassBuilder<WaitTextureAssetBundleChildObject>& c)
{
    using Self = WaitTextureAssetBundleChildObject;
    c.Name("", "WaitTextureAssetBundleChildObject")
        .Field("WaitObject", &Self::WaitObject)
        .Field("shader", &Self::shader)
        .Field("FileName", &Self::FileName);
}

void WaitTextureAssetBundleObject::Register(brask::ClassBuilder<WaitTextureAssetBundleObject>& c)
{
    using Self = WaitTextureAssetBundleObject;
    c.Name("", "WaitTextureAssetBundleObject")
        .Field("FileName", &Self::FileName)
        .Field("shader", &Self::shader)
        .Field("WaitList", &Self::WaitList);
}

// Exposes the fields and methods under their names. A name with two forms is registered twice, and
// brask::Overload spells out the signature, because the address of an overloaded method is
// ambiguous by itself.
void AssetBundleManager::Register(brask::ClassBuilder<AssetBundleManager>& c)
{
    using Self = AssetBundleManager;
    c.Name("", "AssetBundleManager")
        .Field("assetBundles", &Self::assetBundles)
        .Field("CreatingAssetBundles", &Self::CreatingAssetBundles)
        .Field("CopyAlphaMaterials", &Self::CopyAlphaMaterials)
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
        .Method("GetCopyAlphaMaterial", &Self::GetCopyAlphaMaterial)
        .Method("GetCreateingAssetBundle", &Self::GetCreateingAssetBundle)
        .Method("AddCreatingAssetBundle", &Self::AddCreatingAssetBundle)
        .Method("GetAssetBundleBytes", &Self::GetAssetBundleBytes)
        .Method("HasAssetBundleBytes", &Self::HasAssetBundleBytes)
        .Method("RemoveCreatingAssetBundle", &Self::RemoveCreatingAssetBundle)
        .Method("ExecutePlayTextureAssetLoad", &Self::ExecutePlayTextureAssetLoad)
        .Method("LoadTextureAssetObject", &Self::LoadTextureAssetObject)
        .Method("ExecuteTextureAsset", &Self::ExecuteTextureAsset)
        .Method("ApplyAssetBundle", &Self::ApplyAssetBundle)
        .Method("GetShader", &Self::GetShader)
        .Method("ExecutePlaySoundAssetLoad", &Self::ExecutePlaySoundAssetLoad)
        .Method("LoadSoundAssetObject",
                brask::Overload<void(KestoEngine::AudioSource*, brask::String*, System::Type*, bool)>(
                    &Self::LoadSoundAssetObject))
        .Method("LoadSoundAssetObject",
                brask::Overload<void(brask::String*, StringAudioClipAction*)>(&Self::LoadSoundAssetObject))
        .Method("ExecuteSoundAsset", &Self::ExecuteSoundAsset);
}
} // namespace game

BRASK_ENUM_REGISTER(game::eASSETSHADER)
{
    // The integer type has to agree with the one the enum is declared with, int32_t.
    c.Name("", "eASSETSHADER").EnumOf<int32_t>();
}

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterAssetBundleManagerClasses()
{
    // The returned classes are not used; the calls are made for their effect. A class added to
    // this code needs a line here as well as its own Register.
    brask::ClassOf<AssetBundleBase>();
    brask::ClassOf<WaitTextureAssetBundleChildObject>();
    brask::ClassOf<WaitTextureAssetBundleObject>();
    brask::ClassOf<AssetBundleManager>();
}
} // namespace game
