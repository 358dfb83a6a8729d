#pragma once
// Bringing the engine up in the two stages the shell asks for (without graphics at launch, with
// graphics at the first activation), loading the first scene, and taking the engine down on quit.
#include <string>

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

// Resolves a level by name (index -1) or by index to its file and shared-assets file.
bool GetLevelAndAssetPath(const std::string& name, int index, std::string& levelPath, std::string& assetsPath,
                          int& outIndex);

// The engine start-up steps that belong to the loading and graphics areas; until those areas
// install their own, the player uses the least forms below.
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

// The least engine start-up once the classes are registered: the manager context's slot
// classes looked up.
bool InitializeEngineNoGraphicsMinimal();
