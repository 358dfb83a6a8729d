/*
 * Runs one file download as a component's coroutine: wait for the request, save the bytes, run the
 * completion action, then remove the component or its object. SetComponent hands over the address,
 * the patch-list entry and the action, and has to be called before Start launches the coroutine.
 * Whether a failed save still counts as completion depends on the manager's storage-failure
 * action. The fail component takes the place of a download that cannot be made and just removes
 * its object.
 */
#include "game/core/ResourceDownLoadComponent.h"

#include "game/core/GameActions.h"
#include "game/core/ResourceDownLoadManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Debug.h"
#include "scripting-api/web/WWW.h"
#include "zunda/ZundaTools.h"

namespace game
{
namespace
{
KestoEngine::Object* AsObject(KestoEngine::GameObject* gameObject)
{
    return reinterpret_cast<KestoEngine::Object*>(gameObject);
}
} // namespace

void ResourceDownLoadComponent::Awake()
{
    KestoEngine::Object::DontDestroyOnLoad(AsObject(get_gameObject()));
}

void ResourceDownLoadComponent::Start()
{
    StartCoroutine(DownLoadCoroutine());
}

// The two overloads differ in the action they fill. Neither clears the other's action, so calling
// both on one component makes the coroutine run both.
void ResourceDownLoadComponent::SetComponent(brask::String* DownLoadURL, PatchFile* PatchFileInfo,
                                             System::Action* ActComplete, bool _CompleteDestoryObject)
{
    m_DownLoadURL = DownLoadURL;
    m_PatchFileInfo = PatchFileInfo;
    m_CompleteDownLoad = ActComplete;
    m_bCompleteDestoryObject = _CompleteDestoryObject;
}

void ResourceDownLoadComponent::SetComponent(brask::String* DownLoadURL, PatchFile* PatchFileInfo,
                                             StringAction* ActCompleteFileName, bool _CompleteDestoryObject)
{
    m_DownLoadURL = DownLoadURL;
    m_PatchFileInfo = PatchFileInfo;
    m_CompleteDownLoadFileName = ActCompleteFileName;
    m_bCompleteDestoryObject = _CompleteDestoryObject;
}

brask::Enumerator ResourceDownLoadComponent::DownLoadCoroutine()
{
    brask::Ref<KestoEngine::WWW> download = KestoEngine::WWW::New(m_DownLoadURL.Get());
    // Gives control back to the engine between checks, so the wait does not block the game.
    while (!download->get_isDone())
        co_yield nullptr;
    brask::Ref<brask::String> fileName = m_PatchFileInfo->get_FileName();
    brask::Ref<brask::String> error = download->get_error();
    // Null and empty both mean that the request succeeded.
    if (error != nullptr && error->Length() != 0)
    {
        KestoEngine::Debug::LogError(error.Get());
        KestoEngine::Debug::LogError(fileName.Get());
    }
    else
    {
        // A failed save is logged by the save itself. With a storage-failure action the player is
        // told and nothing is reported (another download would meet the same full storage);
        // without one completion is still reported, so a reader finds no file and asks again.
        System::Action* onSaveFailure = ResourceDownLoadManager::get_Instance()->GetSaveFailureAction();
        const bool saved = zunda::ZundaTools::Save(fileName.Get(), download->get_bytes(), onSaveFailure);
        // Completion is held back in just one case: the save failed, a storage-failure action is
        // set and file access is on. With file access off, a failed save is reported as complete
        // even when that action is set.
        if (saved || onSaveFailure == nullptr || !zunda::ZundaTools::get_fileAccess())
        {
            if (m_CompleteDownLoad != nullptr)
                m_CompleteDownLoad->Invoke();
            if (m_CompleteDownLoadFileName != nullptr)
                m_CompleteDownLoadFileName->Invoke(fileName.Get());
        }
    }
    // The request is released only now because the save above reads its bytes. The error path
    // arrives here as well, so a failed download also removes itself, without having run an
    // action.
    download->Dispose();
    co_yield nullptr;
    // With the flag set, everything else on the object goes too, so an object that has other uses
    // must be attached with false.
    if (m_bCompleteDestoryObject)
        KestoEngine::Object::Destroy(AsObject(get_gameObject()));
    else
        KestoEngine::Object::Destroy(reinterpret_cast<KestoEngine::Object*>(this));
}

void ResourceDownLoadComponent::Register(brask::ClassBuilder<ResourceDownLoadComponent>& c)
{
    using Self = ResourceDownLoadComponent;
    using Plain = void (Self::*)(brask::String*, PatchFile*, System::Action*, bool);
    using Named = void (Self::*)(brask::String*, PatchFile*, StringAction*, bool);
    // SetComponent is registered twice under one name; the casts to Plain and Named choose which
    // overload each entry points to.
    c.Name("", "ResourceDownLoadComponent")
        .Field("m_DownLoadURL", &Self::m_DownLoadURL)
        .Field("m_PatchFileInfo", &Self::m_PatchFileInfo)
        .Field("m_CompleteDownLoad", &Self::m_CompleteDownLoad)
        .Field("m_CompleteDownLoadFileName", &Self::m_CompleteDownLoadFileName)
        .Field("m_bCompleteDestoryObject", &Self::m_bCompleteDestoryObject)
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("SetComponent", static_cast<Plain>(&Self::SetComponent))
        .Method("SetComponent", static_cast<Named>(&Self::SetComponent));
}

void ResourceDownFailComponent::Start()
{
    KestoEngine::Object::Destroy(AsObject(get_gameObject()));
}

void ResourceDownFailComponent::Register(brask::ClassBuilder<ResourceDownFailComponent>& c)
{
    c.Name("", "ResourceDownFailComponent").Method("Start", &ResourceDownFailComponent::Start);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterResourceDownLoadComponentClasses()
{
    brask::ClassOf<ResourceDownLoadComponent>();
    brask::ClassOf<ResourceDownFailComponent>();
}
} // namespace game
