#pragma once
// ResourceDownLoadComponent: downloads one patch-list file over HTTP, stores it in the persistent
// data folder under its file name (excluded from backups), reports completion and then removes
// itself or its whole game object. ResourceDownFailComponent stands in for it when the file is
// not listed: its start removes the game object it sits on. Both are attached by
// ResourceDownLoadManager's factory; the object survives scene loads while it downloads.
#include "game/core/PatchInfoRows.gen.h" // PatchFile
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/Coroutine.h"

namespace game
{
class StringAction;

class ResourceDownLoadComponent : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ResourceDownLoadComponent, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<brask::String> m_DownLoadURL;
    brask::Ref<PatchFile> m_PatchFileInfo;
    brask::Ref<System::Action> m_CompleteDownLoad;
    brask::Ref<StringAction> m_CompleteDownLoadFileName;
    // True: the whole game object goes when the download ends; false: only this component.
    bool m_bCompleteDestoryObject;

    void Awake();
    void Start();
    void SetComponent(brask::String* DownLoadURL, PatchFile* PatchFileInfo, System::Action* ActComplete,
                      bool _CompleteDestoryObject);
    void SetComponent(brask::String* DownLoadURL, PatchFile* PatchFileInfo, StringAction* ActCompleteFileName,
                      bool _CompleteDestoryObject);
    // Fetches m_DownLoadURL. An error is logged with the file name and reports nothing; else the
    // bytes are saved (a failed save is logged by the save and still reported) and the actions
    // run. One frame later the component, or its object, is destroyed.
    brask::Enumerator DownLoadCoroutine();
};

class ResourceDownFailComponent : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ResourceDownFailComponent, KestoEngine::ZedaDurerurod)
public:
    void Start();
};
} // namespace game
