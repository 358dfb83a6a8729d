#pragma once
// ResourceDownLoadManager: the patch list by file name, filled by the patch-list step; the
// content server address of a listed file; the factory that attaches the download of one listed
// file to a game object (ResourceDownLoadComponent.h); and the patch list's MD5 of a file, which
// the data tables and the bundle loads check stored files against.
#include <cstdint>

#include "game/core/PatchInfoRows.gen.h" // PatchFile
#include "game/core/Singleton.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}

namespace game
{
class StringAction;

class ResourceDownLoadManager : public brask::Object
{
    BRASK_CLASS(ResourceDownLoadManager, brask::Object)
public:
    static ResourceDownLoadManager* get_Instance() { return Singleton<ResourceDownLoadManager>::get_Instance(); }

    using PatchFileMap = System::Collections::Generic::Dictionary<brask::Ref<brask::String>, brask::Ref<PatchFile>>;
    // File name (case-sensitive) to its patch-list entry.
    brask::Ref<PatchFileMap> dicPatchFileList;

    void Ctor();
    void Initialize() {}
    // Lists the entry under its FileName. A second entry for a listed name (two folders may hold
    // one file name) replaces the first only when its Version is higher; either way it is logged.
    // An entry without a FileName is logged and left out.
    void AddPatchFileInfo(PatchFile* PatchFileInfo);
    bool IsPatchFile(brask::String* filename);
    // The entry's HashValue (MD5 as 32 hexadecimal digits), or the empty string when the name is
    // not listed.
    brask::String* GetFileHashValue(brask::String* filename);
    // UpdateURL + "/iOS/Live/ver{Version}/{Path}/{FileName}.scab", Version written back in the
    // short float form (2.10 gives 2.1). Null, logged, when Version is not a number.
    brask::String* GetResourceDownLoadURL(PatchFile* PatchFileInfo);
    // When the name is listed (and its address can be formed), adds a ResourceDownLoadComponent to
    // AttachObject that downloads the file, stores it and then calls the action; otherwise adds a
    // ResourceDownFailComponent, which removes AttachObject, and the action is never called.
    // bCompleteDestoryObject: the download removes the whole object when done (else only itself).
    void AddResourceDownLoadComponent(KestoEngine::GameObject* AttachObject, brask::String* filename,
                                      System::Action* EndDownLoad, bool bCompleteDestoryObject);
    void AddResourceDownLoadComponent(KestoEngine::GameObject* AttachObject, brask::String* filename,
                                      StringAction* EndDownLoadFileName, bool bCompleteDestoryObject);

    // What a download does when its file cannot be stored (the device's storage is full): the
    // patch scene sets its storage notice here while it loads the data. With it set, a failed
    // save runs it and the download's action is not called, since downloading again would only
    // fail again; without it, the action is called as after a save and the reader finds no file.
    brask::Ref<System::Action> m_SaveFailureAction;
    void SetSaveFailureAction(System::Action* action) { m_SaveFailureAction = action; }
    System::Action* GetSaveFailureAction() const { return m_SaveFailureAction.Get(); }
};
} // namespace game
