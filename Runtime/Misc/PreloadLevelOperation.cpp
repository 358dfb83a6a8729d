/*
 * Splits a scene load in two: Perform reads on the loading thread, then IntegrateMainThread brings
 * the result into the running player. Perform leaves the level's objects in m_AwakeQueue, and the
 * integration hands that queue to the routine for the loading mode. The members need no lock of
 * their own, because PreloadManager passes the operation on only after Perform has returned and
 * waits until the integration is over.
 */
#include "Runtime/Misc/PreloadLevelOperation.h"

#include "Runtime/Graphics/PlaceholderClasses.h"
#include "Runtime/Misc/SubstanceSystemHooks.h"
#include "Runtime/Misc/PreloadData.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"

namespace
{
const int kLightmapSettingsClassID = 157;
// The share of progress the reading takes; integration completes the rest.
const float kReadProgressShare = 0.9f;
} // namespace

PreloadLevelOperation* PreloadLevelOperation::LoadLevel(const std::string& levelPath,
                                                        const std::string& preloadDataPath, int levelIndex,
                                                        LoadingMode mode, bool mustCompleteNextFrame)
{
    PreloadLevelOperation* operation =
        new PreloadLevelOperation(levelPath, preloadDataPath, levelIndex, mode, mustCompleteNextFrame);
    // The queue takes a reference of its own, so the one returned below remains the caller's to
    // release.
    GetPreloadManager().AddToQueue(operation);
    return operation;
}

PreloadLevelOperation::PreloadLevelOperation(const std::string& levelPath, const std::string& preloadDataPath,
                                             int levelIndex, LoadingMode mode, bool mustCompleteNextFrame)
    : m_LevelIndex(levelIndex), m_LevelPath(levelPath), m_PreloadDataPath(preloadDataPath), m_LoadingMode(mode),
      m_AwakeQueue(kMemSerialization), m_MustCompleteNextFrame(mustCompleteNextFrame), m_AllowSceneActivation(true)
{
}

bool PreloadLevelOperation::ShouldLoadLevelObject(int classID, LoadingMode mode)
{
    // Holds in every mode, kLoadMainData included.
    if (Object::IsDerivedFromClassID(classID, ClassID(GlobalGameManager)))
        return false;
    // The current scene keeps its own level managers when another is added to it; only class 157
    // is let through.
    if (mode == kLoadLevelAdditive && Object::IsDerivedFromClassID(classID, ClassID(LevelGameManager)))
        return classID == kLightmapSettingsClassID;
    return true;
}

// PreloadManager stops waiting for Perform when this is true. Otherwise the main thread would wait
// for a thread that is itself waiting for the main thread's steps.
bool PreloadLevelOperation::AwaitsMainThreadSteps()
{
    return GetPersistentManager().ThreadAwaitsIntegration();
}

void PreloadLevelOperation::Perform()
{
    if (gSubstanceSystemHooks.incrementLoadCounter != nullptr)
        gSubstanceSystemHooks.incrementLoadCounter();

    PersistentManager& pm = GetPersistentManager();

    if (!m_PreloadDataPath.empty())
    {
        const int preloadID = pm.GetInstanceIDFromPathAndFileID(m_PreloadDataPath, 1);
        // A list already in memory is used as it is, and only a missing one is read. If no
        // PreloadData comes of it, the preload list stays empty and the load goes on.
        Object* object = Object::IDToPointerThreadSafe(preloadID);
        if (object == nullptr)
            object = pm.ReadObjectThreaded(preloadID);
        if (PreloadData* preload = dynamic_pptr_cast<PreloadData*>(object))
            for (const PPtr<Object>& asset : preload->m_Assets)
                m_PreloadList.push_back(asset.GetInstanceID());
    }

    std::vector<SInt32> chosenFileIDs;
    if (!m_LevelPath.empty())
    {
        // The file pointer is used only under this lock. If the file is not found, no ids are
        // chosen.
        pm.Lock();
        if (SerializedFile* file = pm.GetSerializedFileInternal(m_LevelPath))
        {
            std::vector<SInt32> fileIDs;
            file->GetAllFileIDs(&fileIDs);
            for (SInt32 fileID : fileIDs)
                if (ShouldLoadLevelObject(file->GetClassID(fileID), m_LoadingMode))
                    chosenFileIDs.push_back(fileID);
        }
        pm.Unlock();
    }

    LoadProgress progress;
    progress.progressValue = GetProgressPtr();
    progress.scale = kReadProgressShare;
    // Both lists are complete before reading starts, so the total is known: 30 listed assets and
    // 70 chosen objects make 100.
    progress.totalItems = static_cast<float>(m_PreloadList.size() + chosenFileIDs.size());
    progress.processedItems = 0.0f;

    if (!m_PreloadList.empty())
        pm.LoadObjectsThreaded(m_PreloadList.data(), static_cast<int>(m_PreloadList.size()), &progress);

    if (!m_LevelPath.empty())
    {
        if (!m_PreloadDataPath.empty())
            pm.LoadFileCompletelyThreaded(m_PreloadDataPath, nullptr, nullptr, -1, false, &progress);
        // The shared assets read so far are left to the main thread's steps before the level's own
        // objects are read.
        pm.AllowIntegrationWithTimeoutAndWait();

        std::vector<SInt32> instanceIDs(chosenFileIDs.size(), 0);
        // One lock spans the read and the preparation, so nothing else that takes it can come
        // between reading the level's objects and moving them to m_AwakeQueue.
        pm.Lock();
        if (!chosenFileIDs.empty())
            pm.LoadFileCompletelyThreaded(m_LevelPath, chosenFileIDs.data(), instanceIDs.data(),
                                          static_cast<int>(chosenFileIDs.size()), true, &progress);
        pm.PrepareAllThreadedObjectsStep1(m_AwakeQueue);
        pm.Unlock();

        if (gSubstanceSystemHooks.waitFinished != nullptr)
            gSubstanceSystemHooks.waitFinished(&progress);
        // Progress rests at 0.9 until the integration, which may be held back until scene
        // activation is allowed.
        SetProgress(kReadProgressShare);
    }
    else
    {
        pm.AllowIntegrationWithTimeoutAndWait();
        if (gSubstanceSystemHooks.waitFinished != nullptr)
            gSubstanceSystemHooks.waitFinished(&progress);
        // Without a level path HasIntegrateMainThread is false and no integration follows, so the
        // operation has to finish itself here.
        SetProgress(1.0f);
        SetDone();
    }
}

void PreloadLevelOperation::IntegrateMainThread()
{
    Texture2D::IntegrateLoadedImmediately();
    if (!m_LevelPath.empty())
    {
        switch (m_LoadingMode)
        {
            case kLoadLevel: PreloadShellLoadLevelFromThread(m_LevelIndex, m_LevelPath, m_AwakeQueue); break;
            case kLoadLevelAdditive: PostLoadLevelAdditive(m_LevelPath, m_AwakeQueue); break;
            case kLoadMainData: CompletePreloadMainData(m_AwakeQueue); break;
        }
    }
    else
    {
        GetPersistentManager().IntegrateAllThreadedObjects();
    }
    // The caller's reference can keep the operation alive long after the load, so its lists are
    // emptied now.
    m_PreloadList.clear();
    m_AwakeQueue.Clear();
    SetProgress(1.0f);
    // Comes last, so that whoever sees the operation done finds the scene integrated.
    SetDone();
}
