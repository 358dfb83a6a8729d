#pragma once
// Bringing the engine up in the two stages the shell asks for (without graphics at launch, with
// graphics at the first activation), loading the first scene, and taking the engine down on quit.
#include <string>
#include <vector>

// The first scene's file in the data folder, and its shared assets.
extern const char* const kMainData;

// Once per process: main thread, memory manager, the registered run-time initializers; the
// clean-up runs at exit. Later calls do nothing.
void RuntimeInitialize();
void RuntimeCleanup();
bool IsRuntimeInitialized();

bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& appFolder);
bool PlayerInitEngineGraphics(bool batchMode);
void PlayerLoadFirstLevel();
void PlayerStartFirstLevel();
// The quit path; false when the quit was cancelled (never when forced).
bool PlayerCleanup(bool cleanupEverything, bool forceQuit);
bool NotifyPlayerQuit(bool forceQuit);

// Whether a loaded asset bundle carries the scene `name`: the persistent manager holds
// "BuildPlayer-<name>" in memory or in its cache.
bool GetHasLateBoundLevelFromAssetBundle(const std::string& name);
// Resolves a level by name (index -1) or by index to its file and shared-assets file.
bool GetLevelAndAssetPath(const std::string& name, int index, std::string& levelPath, std::string& assetsPath,
                          int& outIndex);

class AwakeFromLoadQueue;

// The record of the level being loaded and of the objects that must survive a level change.
class LevelLoading
{
public:
    // Empties the keep list, sets the index, clears the bundle flag and both names.
    void ResetLoadLevel(int index);
    // A level that replaces the current one (the preload thread's level operation, integrated on
    // the main thread).
    void LoadLevel(int index, const std::string& path, AwakeFromLoadQueue& queue);
    // Appends an object that must survive the next level change (0: none).
    void DontDestroyOnLoad(int instanceID) { m_KeepList.push_back(instanceID); }
    // Drops the entries whose objects no longer exist (the last entry moves into a gap).
    void CompactKeepList();

    int GetLevelIndex() const { return m_LevelIndex; }
    const std::vector<int>& GetKeepList() const { return m_KeepList; }
    bool IsLoadedFromAssetBundle() const { return m_LoadedFromAssetBundle; }
    const std::string& GetLoadedLevelName() const { return m_LoadedLevelName; }
    void SetPendingLevelName(const std::string& name) { m_PendingLevelName = name; }

private:
    int m_LevelIndex = -1;
    std::vector<int> m_KeepList;
    bool m_LoadedFromAssetBundle = false;
    std::string m_LoadedLevelName;
    std::string m_PendingLevelName;
};
LevelLoading& GetLevelLoading();

void PlayerLoadLevelFromThread(int index, const std::string& path, AwakeFromLoadQueue& queue);
void DontDestroyOnLoad(int instanceID);

// The engine start-up steps that need what this library cannot link (the player's class list, the
// graphics device, the first scene's loading): the player's entry points
// (PlatformDependent/iPhonePlayer/KestoEntryPoints.cpp) install them before the engine starts. Without
// initializeEngineNoGraphics the start-up fails; another step left empty is skipped.
struct PlayerEngineHooks
{
    bool (*initializeEngineNoGraphics)() = nullptr;
    bool (*initializeEngineGraphics)(bool batchMode) = nullptr;
    // An empty text when the GPU can run the engine, else the reason.
    std::string (*checkGPUSupported)() = nullptr;
    // Loads "mainData" as the first scene (preload mode 2) and waits for it.
    void (*loadMainData)() = nullptr;
    void (*cleanupEngine)() = nullptr;
    // Asked when the player quits: video textures, networking, cursor, preload manager.
    void (*onQuit)() = nullptr;
};
extern PlayerEngineHooks gPlayerEngineHooks;

// The start-up without graphics in a process whose classes are registered already (the shell
// launched again in one process): the manager context's slot classes looked up again.
bool InitializeEngineNoGraphicsMinimal();
