/*
 * Holds the patch list by file name and turns a listed name into a running download.
 * AddPatchFileInfo fills the dictionary and settles duplicate names by version; the lookups and
 * the download factory then read it, so a name asked for before the list is filled counts as not
 * listed. Both factory overloads share AttachDownload, which finds the entry and forms its address
 * before it adds a component. If either step fails, a fail component is attached instead, and the
 * caller's action does not run.
 */
#include "game/core/ResourceDownLoadManager.h"

#include <string>

#include "game/core/GameActions.h"
#include "game/core/ResourceDownLoadComponent.h"
#include "game/core/UpdatePatchManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
// Null becomes empty text, so log lines and addresses can be built from entries with missing
// fields.
std::string Text(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : std::string();
}

void LogText(const std::string& text)
{
    KestoEngine::Debug::Log(brask::String::New(text));
}

// The download component for a listed name with a usable address, else null; a listed name
// whose address cannot be formed is logged by GetResourceDownLoadURL.
ResourceDownLoadComponent* AttachDownload(ResourceDownLoadManager* manager, KestoEngine::GameObject* attach,
                                          brask::String* filename, brask::String*& url, PatchFile*& entry)
{
    brask::Ref<PatchFile> found;
    if (filename == nullptr || !manager->dicPatchFileList->TryGetValue(filename, found))
        return nullptr;
    // The address comes before the component, so an entry with an unusable version leaves no
    // half-configured download on the object.
    url = manager->GetResourceDownLoadURL(found.Get());
    if (url == nullptr)
        return nullptr;
    // The plain pointer outlives the local reference because the dictionary still holds the entry.
    entry = found.Get();
    return attach->AddComponent<ResourceDownLoadComponent>();
}
} // namespace

void ResourceDownLoadManager::Ctor()
{
    // The other methods use the dictionary without a null check, so it has to exist, even if
    // empty, from construction on.
    dicPatchFileList = PatchFileMap::New();
}

void ResourceDownLoadManager::AddPatchFileInfo(PatchFile* PatchFileInfo)
{
    if (PatchFileInfo == nullptr)
        return;
    brask::String* name = PatchFileInfo->get_FileName();
    // The name is the dictionary key, so an entry without one could not be found again.
    if (name == nullptr || name->Length() == 0)
    {
        LogText("A patch-list entry in " + Text(PatchFileInfo->get_Path()) + " has no file name; it is not listed");
        return;
    }
    brask::Ref<PatchFile> listed;
    if (!dicPatchFileList->TryGetValue(name, listed))
    {
        dicPatchFileList->set_Item(name, PatchFileInfo);
        return;
    }
    // The merged list keys entries by folder and name, so one name may come twice: the higher
    // Version serves (a non-numeric one never wins).
    float listedVersion = 0.0f, newVersion = 0.0f;
    const bool listedNumeric = UpdatePatchManager::TryPatchVersion(listed->get_Version(), listedVersion);
    // Versions compare as numbers, not part by part: "1.10" is 1.1 and loses to a listed "1.2". On
    // a tie such as "2.1" and "2.10" the first entry stays, as it does when neither is numeric; a
    // numeric version replaces a listed one that is not.
    const bool replace = UpdatePatchManager::TryPatchVersion(PatchFileInfo->get_Version(), newVersion) &&
                         (!listedNumeric || newVersion > listedVersion);
    // Both entries are sorted into kept and dropped before the dictionary changes, so the log line
    // can name each of them whichever wins.
    brask::Ref<PatchFile> kept = replace ? PatchFileInfo : listed.Get();
    brask::Ref<PatchFile> dropped = replace ? listed.Get() : PatchFileInfo;
    LogText("The patch list names " + Text(name) + " twice; the entry in " + Text(kept->get_Path()) + " version " +
            Text(kept->get_Version()) + " is used, the one in " + Text(dropped->get_Path()) + " version " +
            Text(dropped->get_Version()) + " is not");
    if (replace)
        dicPatchFileList->set_Item(name, PatchFileInfo);
}

bool ResourceDownLoadManager::IsPatchFile(brask::String* filename)
{
    return filename != nullptr && dicPatchFileList->ContainsKey(filename);
}

brask::String* ResourceDownLoadManager::GetFileHashValue(brask::String* filename)
{
    brask::Ref<PatchFile> entry;
    // An unlisted name and a listed entry without a hash both give empty text, so a caller that
    // must tell them apart has to ask IsPatchFile.
    if (filename == nullptr || !dicPatchFileList->TryGetValue(filename, entry) || entry->get_HashValue() == nullptr)
        return brask::String::New("");
    return entry->get_HashValue();
}

// The entry must not be null. A version that is not a number stops here with an error, since the
// address is built from the parsed number; a missing path or file name is passed on as empty text.
brask::String* ResourceDownLoadManager::GetResourceDownLoadURL(PatchFile* PatchFileInfo)
{
    float version = 0.0f;
    if (!UpdatePatchManager::TryPatchVersion(PatchFileInfo->get_Version(), version))
    {
        KestoEngine::Debug::LogError(
            brask::String::New("The patch-list version \"" + Text(PatchFileInfo->get_Version()) + "\" of " +
                               Text(PatchFileInfo->get_FileName()) + " is not a number; the file is not downloaded"));
        return nullptr;
    }
    return brask::String::New(UpdatePatchManager::ChangedBundleURL(version, Text(PatchFileInfo->get_Path()),
                                                                   Text(PatchFileInfo->get_FileName())));
}

// Attaches one of two components, so AttachObject must not be null. Even with
// bCompleteDestoryObject false the object is lost when the file is unlisted or has no address,
// because the fail component destroys the whole object.
void ResourceDownLoadManager::AddResourceDownLoadComponent(KestoEngine::GameObject* AttachObject,
                                                           brask::String* filename, System::Action* EndDownLoad,
                                                           bool bCompleteDestoryObject)
{
    brask::String* url = nullptr;
    PatchFile* entry = nullptr;
    if (ResourceDownLoadComponent* download = AttachDownload(this, AttachObject, filename, url, entry))
        download->SetComponent(url, entry, EndDownLoad, bCompleteDestoryObject);
    else
        AttachObject->AddComponent<ResourceDownFailComponent>();
}

// Takes the same path as the overload above, but the action receives the file name, so one action
// can serve several downloads.
void ResourceDownLoadManager::AddResourceDownLoadComponent(KestoEngine::GameObject* AttachObject,
                                                           brask::String* filename, StringAction* EndDownLoadFileName,
                                                           bool bCompleteDestoryObject)
{
    brask::String* url = nullptr;
    PatchFile* entry = nullptr;
    if (ResourceDownLoadComponent* download = AttachDownload(this, AttachObject, filename, url, entry))
        download->SetComponent(url, entry, EndDownLoadFileName, bCompleteDestoryObject);
    else
        AttachObject->AddComponent<ResourceDownFailComponent>();
}

void ResourceDownLoadManager::Register(brask::ClassBuilder<ResourceDownLoadManager>& c)
{
    using Self = ResourceDownLoadManager;
    // Both factory overloads are registered under one name, and the signature given to Overload
    // picks the function for each entry.
    c.Name("", "ResourceDownLoadManager")
        .Field("dicPatchFileList", &Self::dicPatchFileList)
        .Field("m_SaveFailureAction", &Self::m_SaveFailureAction, BRASK_FIELD_PRIVATE)
        .Method("Initialize", &Self::Initialize)
        .Method("AddPatchFileInfo", &Self::AddPatchFileInfo)
        .Method("IsPatchFile", &Self::IsPatchFile)
        .Method("GetFileHashValue", &Self::GetFileHashValue)
        .Method("GetResourceDownLoadURL", &Self::GetResourceDownLoadURL)
        .Method("AddResourceDownLoadComponent",
                brask::Overload<void(KestoEngine::GameObject*, brask::String*, System::Action*, bool)>(
                    &Self::AddResourceDownLoadComponent))
        .Method("AddResourceDownLoadComponent",
                brask::Overload<void(KestoEngine::GameObject*, brask::String*, StringAction*, bool)>(
                    &Self::AddResourceDownLoadComponent));
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterResourceDownLoadManagerClasses()
{
    brask::ClassOf<ResourceDownLoadManager>();
}
} // namespace game
