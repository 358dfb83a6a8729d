#pragma once
// A scene load as one queued preload operation: the loading thread reads the scene's shared assets
// and objects, the main thread integrates them, replacing the current scene or adding to it. The
// first start of the player loads the main data the same way.
#include <string>
#include <vector>

#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Serialize/AwakeFromLoadQueue.h"

class AssetBundle;

class PreloadLevelOperation : public PreloadManagerOperation
{
public:
    enum LoadingMode
    {
        kLoadLevel = 0,         // replace the current scene
        kLoadLevelAdditive = 1, // add to the current scene
        kLoadMainData = 2,      // first start: global managers and the first scene
    };

    // Creates and queues the operation; the caller owns the returned reference.
    static PreloadLevelOperation* LoadLevel(const std::string& levelPath, const std::string& preloadDataPath,
                                            int levelIndex, LoadingMode mode, bool mustCompleteNextFrame);

    PreloadLevelOperation(const std::string& levelPath, const std::string& preloadDataPath, int levelIndex,
                          LoadingMode mode, bool mustCompleteNextFrame);

    bool GetAllowSceneActivation() override { return m_AllowSceneActivation.load(std::memory_order_acquire); }
    void SetAllowSceneActivation(bool allow) override
    {
        m_AllowSceneActivation.store(allow, std::memory_order_release);
    }
    void Perform() override;
    void IntegrateMainThread() override;
    bool HasIntegrateMainThread() override { return !m_LevelPath.empty(); }
    // While it waits for the objects it read to be integrated by the main thread's steps.
    bool AwaitsMainThreadSteps() override;
    bool MustCompleteNextFrame() override { return m_MustCompleteNextFrame; }

    // Which of a level file's objects a load of this mode reads (global managers never; level
    // managers other than the lightmap settings not when adding to the scene).
    static bool ShouldLoadLevelObject(int classID, LoadingMode mode);

    // Loads, on the calling thread, the preload group of one asset of a bundle (the first entry
    // under `assetName`, the main asset when empty); nothing when that asset is already in memory
    // or the name is unknown. Defined with the bundle loading code.
    static void PreloadBundleSync(AssetBundle& bundle, const std::string& assetName);

    const std::vector<int>& GetPreloadList() const { return m_PreloadList; }
    const std::string& GetLevelPath() const { return m_LevelPath; }
    int GetLevelIndex() const { return m_LevelIndex; }
    LoadingMode GetLoadingMode() const { return m_LoadingMode; }

private:
    std::vector<int> m_PreloadList;
    int m_LevelIndex;
    std::string m_LevelPath;
    std::string m_PreloadDataPath;
    LoadingMode m_LoadingMode;
    AwakeFromLoadQueue m_AwakeQueue;
    bool m_MustCompleteNextFrame;
    std::atomic<bool> m_AllowSceneActivation;
};
