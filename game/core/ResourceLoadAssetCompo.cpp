/*
 * Carries one bundle load through a coroutine and FixedUpdate, which share their state in flags.
 * CreateLoadCompo has to come before Start, because the coroutine works from the name and type it
 * keeps. Missing bytes or a differing texture hash lead to a download, whose completion starts the
 * coroutine afresh from the reading step. A finished load sets m_bDestroy and leaves the removal
 * to FixedUpdate, while one that gives up goes through Fail; OnDestroy then tells the two apart by
 * m_bHandedOver.
 */
#include "game/core/ResourceLoadAssetCompo.h"

#include <string>

#include "game/core/CSoundManager.h"
#include "game/core/GameActions.h"
#include "game/core/ResourceDownLoadComponent.h"
#include "game/core/ResourceDownLoadManager.h"
#include "game/core/Util.h"
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/audio/AudioSource.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
KestoEngine::Object* AsObject(KestoEngine::GameObject* gameObject)
{
    // The cast does not adjust the address, so it relies on the Object part lying at the very
    // start of a GameObject.
    return reinterpret_cast<KestoEngine::Object*>(gameObject);
}
} // namespace

bool ResourceLoadAssetCompo::IsTexture()
{
    return AssetBundleManager::IsTypeOf(m_Type.Get(), brask::ClassOf<zunda::UITexture>());
}

bool ResourceLoadAssetCompo::IsSound()
{
    return AssetBundleManager::IsTypeOf(m_Type.Get(), brask::ClassOf<KestoEngine::AudioClip>());
}

void ResourceLoadAssetCompo::CreateLoadCompo(System::Type* type, brask::String* FileName, eASSETSHADER eColor)
{
    m_transform = get_transform();
    m_Type = type;
    m_LoadName = FileName;
    m_eColor = eColor;
    // Resets the one-shot choice, so SetAudioSource has to be called after this method; an earlier
    // call would lose its OneShot value.
    m_bOneShot = true;
    m_bHandedOver = false;
}

void ResourceLoadAssetCompo::SetAudioSource(KestoEngine::AudioSource* AudioSrc, bool OneShot)
{
    m_AudioSource = AudioSrc;
    m_bOneShot = OneShot;
}

// With an action set, ExecuteLoadAsset hands the clip to it and leaves the audio source and the
// one-shot flag unused.
void ResourceLoadAssetCompo::SetAudioclipLoadCompleteAction(StringAudioClipAction* endAction)
{
    m_EndActionLoadComplete = endAction;
}

void ResourceLoadAssetCompo::Start()
{
    // Cleared before the coroutine starts, because a load that completes sets it; clearing it
    // afterwards could wipe out that signal and the load would never be removed.
    m_bDestroy = false;
    StartCoroutine(AssetLoadCoroutine());
}

void ResourceLoadAssetCompo::EndResourceDownLoad()
{
    // Cleared first: the new pass may call DownLoadAgain, which sets the flag for the next
    // download, and FixedUpdate would take a flag left standing without a download component for a
    // failure.
    m_bWaitDownLoad = false;
    StartCoroutine(AssetLoadCoroutine());
}

void ResourceLoadAssetCompo::DownLoadAgain()
{
    AssetBundleManager* manager = AssetBundleManager::get_Instance();
    // The count covers the whole life of the load and is not reset between passes. With a bound of
    // 3, the calls that find 0, 1 and 2 start a download, and the one that finds 3 gives up.
    if (m_nDownLoads >= manager->m_MaxBundleDownloads)
    {
        KestoEngine::Debug::LogError(brask::String::New("The bundle " + m_LoadName->ToUTF8() + " did not load after " +
                                                        std::to_string(m_nDownLoads) + " downloads; it is given up"));
        Fail();
        return;
    }
    ++m_nDownLoads;
    // Set before the request is made, so that a completion clearing the flag cannot be overwritten
    // by this line.
    m_bWaitDownLoad = true;
    // The completion is looked up by its name and its count of 0 parameters, so renaming
    // EndResourceDownLoad means changing this string and the one in Register as well.
    brask::Ref<System::Action> completion = static_cast<System::Action*>(
        System::MulticastDelegate::Create(System::Action::StaticClass(), this,
                                          brask_class_get_method_from_name(StaticClass(), "EndResourceDownLoad", 0)));
    ResourceDownLoadManager::get_Instance()->AddResourceDownLoadComponent(get_gameObject(), m_LoadName.Get(),
                                                                          completion.Get(), false);
}

void ResourceLoadAssetCompo::Fail()
{
    // Keeps later FixedUpdate calls from failing the same load again while its object awaits
    // removal. m_bHandedOver is still false here, so OnDestroy retires the record.
    m_bWaitDownLoad = false;
    KestoEngine::Object::Destroy(AsObject(get_gameObject()));
}

brask::Enumerator ResourceLoadAssetCompo::AssetLoadCoroutine()
{
    AssetBundleManager* manager = AssetBundleManager::get_Instance();
    brask::Ref<AssetBundleManager::ByteArray> bytes = manager->GetAssetBundleBytes(m_LoadName.Get());
    if (bytes == nullptr)
    {
        DownLoadAgain();
        co_return;
    }
    // Filled in through its address while the build runs. As a local of the coroutine it keeps
    // that address across the yields below.
    brask::Ref<KestoEngine::AssetBundle> bundle;
    brask::Ref<brask::CoroutineEnumerator> build = AssetBundleManager::BuildFromMemory(bytes.Get(), &bundle).Get();
    // Steps the nested build by hand and passes on what it yields, so this coroutine waits as long
    // as the build does.
    while (build->MoveNext())
        co_yield brask::Ref<brask::Object>(build->get_Current());
    // Bytes that give no bundle end the load at once; unlike a missing file or a differing hash,
    // they are not downloaded again.
    if (bundle == nullptr)
    {
        Fail();
        co_return;
    }
    if (IsTexture())
    {
        // Sound bundles are not checked.
        brask::String* expected = ResourceDownLoadManager::get_Instance()->GetFileHashValue(m_LoadName.Get());
        // An empty expected hash means there is nothing to compare with, and the bundle is
        // accepted as built.
        if (expected->Length() != 0 && !expected->Equals(Util::GetMD5Value(bytes.Get())))
        {
            // The rejected bundle is released before the download, since the next pass builds
            // another one under the same name.
            bundle->Unload(true);
            DownLoadAgain();
            co_return;
        }
    }
    const int32_t key = AssetBundleManager::BundleKey(m_LoadName.Get());
    // A bundle already held under this key stays registered and is not replaced. Registration
    // comes before the in-flight record goes, so the name is not without both in between.
    if (manager->GetAssetBundle(key) == nullptr)
        manager->AddBundle(key, m_LoadName.Get(), bundle.Get(), nullptr);
    manager->RemoveCreatingAssetBundle(m_LoadName.Get(), m_eColor);
    // From here on OnDestroy must leave the name's record alone.
    m_bHandedOver = true;
    ExecuteLoadAsset(bundle.Get());
}

void ResourceLoadAssetCompo::ExecuteLoadAsset(KestoEngine::AssetBundle* assetbundle)
{
    if (IsTexture())
    {
        // Nothing is left to do for a texture, as its widgets were served through the manager
        // before this call; only the removal remains.
        m_bDestroy = true;
        return;
    }
    if (!IsSound())
        return;
    if (m_EndActionLoadComplete != nullptr)
    {
        brask::Object* main = assetbundle->get_mainAsset();
        KestoEngine::AudioClip* clip = nullptr;
        // The class is tested because static_cast does not check it. A missing main asset or one
        // of another class reaches the receiver as a null clip, so the receiver is still told that
        // the load ended.
        if (main != nullptr &&
            brask_class_is_subclass_of(main->GetClass(), brask::ClassOf<KestoEngine::AudioClip>(), true))
            clip = static_cast<KestoEngine::AudioClip*>(main);
        m_EndActionLoadComplete->Invoke(m_LoadName.Get(), clip);
    }
    else if (CSoundManager* sound = CSoundManager::get_Instance())
        sound->PlaySoundAssetBundle(m_AudioSource.Get(), assetbundle, m_bOneShot);
    // Also reached when there is no sound manager: the sound is then not played, but the load
    // still counts as done.
    m_bDestroy = true;
}

void ResourceLoadAssetCompo::FixedUpdate()
{
    // A download that went without reporting (an error) leaves the load without a bundle.
    if (m_bWaitDownLoad && get_gameObject()->GetComponent<ResourceDownLoadComponent>() == nullptr)
    {
        Fail();
        return;
    }
    if (!m_bDestroy)
        return;
    // Cleared so that the removal below is requested once, even if another FixedUpdate comes
    // before the objects are gone.
    m_bDestroy = false;
    // Held in a local reference because the object is still used after this component's own
    // destruction has been requested.
    brask::Ref<KestoEngine::GameObject> owner = get_gameObject();
    if (IsSound())
    {
        KestoEngine::Object::Destroy(reinterpret_cast<KestoEngine::Object*>(this));
        KestoEngine::Object::Destroy(AsObject(owner.Get()));
        return;
    }
    if (!IsTexture())
        return;
    KestoEngine::Object::Destroy(reinterpret_cast<KestoEngine::Object*>(this));
    // The load may sit on the texture widget's own object. That object stays and loses only this
    // component; an object without a widget is removed whole.
    if (owner->GetComponent<zunda::UITexture>() == nullptr)
        KestoEngine::Object::Destroy(AsObject(owner.Get()));
}

void ResourceLoadAssetCompo::OnDestroy()
{
    // A load that ends here without completing frees its name for a later request. A completed one
    // removed its record itself: the name's record now, if any, is that of a later request, made
    // while this load's object waited for its removal (the bundle unloaded again by then).
    AssetBundleManager* manager = AssetBundleManager::get_Instance();
    // The name is null when CreateLoadCompo never ran, and then there is no record to retire.
    if (manager != nullptr && m_LoadName != nullptr && !m_bHandedOver)
        manager->RetireCreatingAssetBundle(m_LoadName.Get());
}

void ResourceLoadAssetCompo::Register(brask::ClassBuilder<ResourceLoadAssetCompo>& c)
{
    using Self = ResourceLoadAssetCompo;
    c.Name("", "ResourceLoadAssetCompo")
        .Field("m_transform", &Self::m_transform)
        .Field("m_Type", &Self::m_Type)
        .Field("m_LoadName", &Self::m_LoadName)
        .Field("m_AudioSource", &Self::m_AudioSource)
        .Field("m_eColor", &Self::m_eColor)
        .Field("m_EndActionLoadComplete", &Self::m_EndActionLoadComplete)
        .Field("m_bDestroy", &Self::m_bDestroy)
        .Field("m_bOneShot", &Self::m_bOneShot)
        .Field("m_nDownLoads", &Self::m_nDownLoads)
        .Field("m_bWaitDownLoad", &Self::m_bWaitDownLoad)
        .Method("CreateLoadCompo", &Self::CreateLoadCompo)
        .Method("SetAudioSource", &Self::SetAudioSource)
        .Method("SetAudioclipLoadCompleteAction", &Self::SetAudioclipLoadCompleteAction)
        .Method("Start", &Self::Start)
        .Method("EndResourceDownLoad", &Self::EndResourceDownLoad)
        .Method("ExecuteLoadAsset", &Self::ExecuteLoadAsset)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("OnDestroy", &Self::OnDestroy);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterResourceLoadAssetCompoClasses()
{
    brask::ClassOf<ResourceLoadAssetCompo>();
}
} // namespace game
