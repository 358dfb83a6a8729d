#include "Runtime/Misc/Player.h"

#include "Runtime/Shaders/Shader.h" // HandleShadersWithErrors

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Camera/RenderBufferManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Filters/Particles/ParticleEmitter.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/ManagerContextLoading.h"
#include "Runtime/File/File.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/CloneObjectBindings.h"
#include "Runtime/File/PathNameUtility.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/IMGUI/DrawGUITexture.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Filters/Misc/TextMesh.h"
#include "Runtime/IMGUI/TextMeshGenerator2.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Interfaces/IAudio.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/KestoSendMessage.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/ReportHardware.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Misc/SubstanceSystemHooks.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "Runtime/Mono/Serialization/ZedaDurerurodTransfer.h"
#include "Runtime/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PlayerPrefs.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/FullScreenMovie.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/Keyboard.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/PlatformEvents.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneInput.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "scripting-api/bindings/EngineServices.h"

const char* const kMainData = "mainData";
PlayerEngineHooks gPlayerEngineHooks;

namespace
{
bool gRuntimeInitialized = false;

void RuntimeCleanupAtExit()
{
    RuntimeCleanup();
}

void ResetTimeManager()
{
    if (TimeManager* time = GetTimeManagerPtr())
        time->ResetTime();
}

// Delayed calls run on the game clock of the time manager.
double TimeManagerCurTime(void*)
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetCurTime() : 0.0;
}
int TimeManagerFrameCount(void*)
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetFrameCount() : 0;
}
const DelayedCallTimeSource kTimeManagerClock = {&TimeManagerCurTime, &TimeManagerFrameCount, nullptr};

void DestroyWhenDue(Object* object)
{
    DestroyObjectHighLevel(object);
}

void DontDestroyOnLoadFromScripting(Object& object)
{
    DontDestroyOnLoad(object.GetInstanceID());
}

void RunDelayedCalls(int mask)
{
    if (Object* calls = GetManagerPtrFromContext(ManagerContext::kDelayedCallManager))
        static_cast<DelayedCallManager*>(calls)->Update(mask);
}

void UpdateBehaviours()
{
    GetBehaviourManager().Update();
}
void UpdateFixedBehaviours()
{
    GetFixedBehaviourManager().Update();
}
void UpdateLateBehaviours()
{
    GetLateBehaviourManager().Update();
}
void UpdateUpdateManager()
{
    GetUpdateManager().Update();
}

// The player's messages to every active game object, by name: the boolean ones carry 0 or 1, the
// level index an integer, the quit message nothing (-1).
void SendPlayerMessageToEveryone(const char* message, int argument)
{
    const struct
    {
        const char* name;
        MessageIdentifier* identifier;
        int type;
    } kMessages[] = {
        {"OnApplicationFocus", &kPlayerFocus, ClassID_bool},
        {"OnApplicationPause", &kPlayerPause, ClassID_bool},
        {"OnApplicationQuit", &kPlayerQuit, 0},
        {"OnLevelWasLoaded", &kLevelWasLoaded, ClassID_int},
    };
    for (const auto& entry : kMessages)
    {
        if (std::strcmp(entry.name, message) != 0)
            continue;
        MessageData data;
        if (entry.type == ClassID_bool)
            data.SetData(argument != 0, ClassID_bool);
        else if (entry.type == ClassID_int)
            data.SetData(argument, ClassID_int);
        SendMessageToEveryone(*entry.identifier, data);
        return;
    }
}

// A raised platform event reaches the scripts' static callback; a callback the scripts lack is
// skipped (its flag is cleared all the same), and an exception it raises is logged.
void DeliverPlatformEventToScripts(PlatformEvent event)
{
    if (event == kPlatformEventCameraAuthorization)
    {
        FireAVCaptureAuth();
        return;
    }
    ScriptingManager* manager = GetScriptingManager();
    if (manager == nullptr)
        return;
    const CommonScriptingClasses& common = manager->GetCommonClasses();
    const ScriptingMethod* const callbacks[] = {&common.fireDisplaysUpdated, &common.fireBannerWasClicked,
                                                &common.fireBannerWasLoaded, &common.fireInterstitialWasLoaded};
    const ScriptingMethod& method = *callbacks[event];
    if (method.IsNull())
        return;
    ScriptingInvocationNoArgs invocation(method);
    invocation.Invoke();
}

void DeliverPlatformEvents()
{
    iphone::DeliverPlatformEvents(&DeliverPlatformEventToScripts);
}

// Step 17: the scripts' mouse messages of this frame (SendMouseEvents.DoSendMouseEvents).
void SendMouseEventsToScripts(int mouseUsed, int one)
{
    ScriptingManager* manager = GetScriptingManager();
    if (manager == nullptr || manager->GetCommonClasses().doSendMouseEvents.IsNull())
        return;
    ScriptingInvocation invocation(manager->GetCommonClasses().doSendMouseEvents);
    invocation.AddInt(mouseUsed);
    invocation.AddInt(one);
    invocation.Invoke();
}

// Connects the engine operations that lower layers reach through seams: the delayed-call clock,
// delayed destruction, and the script bindings' clone, destroy and keep-across-loads operations.
void InstallPlayerEngineServices()
{
    SetDelayedCallTimeSource(&kTimeManagerClock);
    // Behaviours that appear together wake in their scripts' execution order.
    AwakeFromLoadQueue::SetScriptExecutionOrderFunction(&GetBehaviourExecutionOrder);
    // A bundle built against other versions of the running scripts is refused.
    SetAssetBundleScriptHashLookup(&FindRuntimeScriptPropertiesHash);
    SetDelayedDestroyFunction(&DestroyWhenDue);
    InstallCloningIntoBindings();
    ScriptingEngineServices services = GetScriptingEngineServices();
    services.destroyObjectHighLevel = &DestroyObjectHighLevel;
    services.dontDestroyOnLoad = &DontDestroyOnLoadFromScripting;
    SetScriptingEngineServices(&services);
    Scripting::InstallScriptMessagesIntoBindings();
    // Script behaviours read and write their script instance's fields with their engine data.
    InstallZedaDurerurodTransfer();
    // Dynamic fonts: glyphs used in the current frame survive a cache rebuild; a rebuild flushes
    // the cached text meshes; characters no other face has come from the built-in font.
    gPlayerLoopServices.advanceFontFrame = [] { Font::s_FrameCount++; };
    // After every camera of the frame rendered, the scene's one-frame renderers go.
    gPlayerLoopServices.clearIntermediateRenderers = [] { Kesto::GetScene().ClearIntermediateRenderers(); };
    // Step 3 of the player loop: the procedural system uploads finished textures and wakes its
    // worker for what is queued.
    gPlayerLoopServices.updateSubstances = [] {
        if (gSubstanceSystemHooks.update != nullptr)
            gSubstanceSystemHooks.update(false);
    };
    Font::Services fontServices;
    fontServices.flushTextMeshes = &TextMeshGenerator2::Flush;
    fontServices.rebuildTextMeshes = &TextMesh::ApplyToAllMeshes;
    fontServices.builtinFont = [] { return GetBuiltinResourceManager().GetResource<Font>("Arial.ttf"); };
    Font::SetServices(fontServices);
    // The immediate-mode GUI: steps 16 and 17 (queued events, whether the GUI used the mouse),
    // the repaint after the cameras, the per-frame collection of cached text meshes, the script
    // behaviours' OnGUI pass, and the built-in shaders, font and skin it loads by name.
    gPlayerLoopServices.sendQueuedGUIEvents = [] {
        if (GUIManager* gui = GetGUIManagerPtr())
            gui->SendQueuedEvents();
    };
    gPlayerLoopServices.guiUsedMouse = [] {
        const GUIManager* gui = GetGUIManagerPtr();
        return gui != nullptr && gui->GetMouseUsed();
    };
    gPlayerLoopServices.repaintGUI = [] {
        if (GUIManager* gui = GetGUIManagerPtr())
            gui->Repaint();
    };
    gPlayerLoopServices.garbageCollectTextMeshes = &TextMeshGenerator2::GarbageCollect;
    InstallGUIServices();
    SetGUIBuiltinResourceLookup(
        [](int classID, const char* name) { return GetBuiltinResourceManager().GetResource(classID, name); });
    // Step 28 of the player loop: messages that native code queued for scripts.
    gPlayerLoopServices.deliverScriptMessages = &ProcessKestoSendMessages;
    // The behaviour lists and delayed calls the loop runs, and its messages to every object.
    gPlayerLoopServices.runDelayedCalls = &RunDelayedCalls;
    gPlayerLoopServices.behaviourUpdate = &UpdateBehaviours;
    gPlayerLoopServices.fixedBehaviourUpdate = &UpdateFixedBehaviours;
    gPlayerLoopServices.lateBehaviourUpdate = &UpdateLateBehaviours;
    gPlayerLoopServices.updateManagerUpdate = &UpdateUpdateManager;
    gPlayerLoopServices.sendMessageToEveryone = &SendPlayerMessageToEveryone;
    // Step 10: the input axes; after the end of the input frame the GUI events left over.
    gPlayerLoopServices.processInput = [] {
        if (InputManager* input = GetInputManagerPtr())
            input->ProcessInput();
    };
    gPlayerLoopServices.clearGUIEvents = [] { GetGUIEventManager().ClearEvents(); };
    // Steps 12 and 17: platform events raised since the last pass, the scripts' mouse messages.
    gPlayerLoopServices.deliverPlatformEvents = &DeliverPlatformEvents;
    gPlayerLoopServices.sendMouseEvents = &SendMouseEventsToScripts;
    // Focus and pause changes and a completed level load reset the platform's input.
    gPlayerLoopServices.resetInput = &ResetInput;
    gPlayerLoopServices.resetInputAfterPause = &ResetInputAfterPause;
    // Audio and video textures through the audio module, when one is installed.
    gPlayerLoopServices.audioFixedUpdate = [] {
        if (IAudio* audio = GetIAudio())
            audio->FixedUpdate();
    };
    gPlayerLoopServices.audioUpdate = [] {
        if (IAudio* audio = GetIAudio())
            audio->Update();
    };
    gPlayerLoopServices.updateVideoTextures = [] {
        if (IAudio* audio = GetIAudio())
            audio->UpdateVideoTextures();
    };
    gPlayerLoopServices.setAudioPause = [](bool paused) {
        if (IAudio* audio = GetIAudio())
            audio->SetPause(paused);
    };
    // Step 7: the progress of every open web stream (downloads and bundles).
    gPlayerLoopServices.updateWebStreams = &KestoWebStream::UpdateAllKestoWebStreams;
    // Step 8: renderers seen last frame and by no camera since hear that they became invisible.
    gPlayerLoopServices.notifyInvisibleRenderers = [] { Kesto::GetScene().NotifyInvisible(); };
    // Step 9: render buffers unused for 15 frames go.
    gPlayerLoopServices.garbageCollectRenderBuffers = [] {
        if (RenderBufferManager* buffers = GetRenderBufferManagerPtr())
            buffers->GarbageCollect(15);
    };
    // Steps 22, 25 and 26: the particle systems, the legacy emitters and the renderers.
    gPlayerLoopServices.beginParticleUpdate = &ParticleSystem::BeginUpdateAll;
    gPlayerLoopServices.updateLegacyParticleEmitters = &ParticleEmitter::UpdateAllParticleSystems;
    gPlayerLoopServices.endParticleUpdate = &ParticleSystem::EndUpdateAll;
    // What particle systems need of the layers above them: the quality level's ray budget and
    // the add of their renderer.
    gParticleSystemManager.raycastBudget = [] {
        QualitySettings* quality = GetQualitySettingsPtr();
        return quality != nullptr ? quality->GetCurrent().particleRaycastBudget : 0;
    };
    gParticleSystemManager.addComponent = [](GameObject& go, int classID, std::string* error) {
        return AddComponent(go, classID, nullptr, error);
    };
    gPlayerLoopServices.updateAllRenderers = &RenderManager::UpdateAllRenderers;
    // Once all renderers are updated, the visible skinned meshes are deformed for the frame.
    gPlayerLoopServices.updateSkinnedMeshes = [] {
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshRenderer::kSkinPassRegular, nullptr);
    };
    // What cameras read of the player's settings: the rendering path for cameras that take the
    // player's, the shadow distance of the current quality level.
    GetCameraSettingsHooks().runtimeRenderingPath = [] {
        PlayerSettings* settings = GetPlayerSettingsPtr();
        return settings != nullptr ? settings->GetRenderingPathRuntime() : int(Camera::kRenderPathForward);
    };
    GetCameraSettingsHooks().shadowDistance = [] {
        QualitySettings* quality = GetQualitySettingsPtr();
        return quality != nullptr ? quality->GetShadowDistanceForRendering() : 0.0F;
    };
    GetCameraSettingsHooks().antiAliasing = [] {
        QualitySettings* quality = GetQualitySettingsPtr();
        return quality != nullptr ? quality->GetCurrent().antiAliasing : 0;
    };
    // The end of every pass: shaders whose programs failed at draw time switch to the error shader.
    gPlayerLoopServices.handleShadersWithErrors = &Shader::HandleShadersWithErrors;
    // Steps 30 and 31: the off-screen cameras, then the on-screen ones, through the render manager
    // the graphics settings' class initialisation made.
    gPlayerLoopServices.renderOffscreenCameras = [] {
        if (RenderManager* manager = GetRenderManagerPtr())
            manager->RenderOffscreenCameras();
    };
    gPlayerLoopServices.renderCameras = [] {
        if (RenderManager* manager = GetRenderManagerPtr())
            manager->RenderCameras();
    };
    // Step 37: the temporary allocators' per-frame upkeep, and the script objects the collector
    // found unreachable: the runtime runs finalizers only when asked, on this thread, and until
    // one has run its object and everything it references stay in the heap (a finished
    // download's bytes held by its reader, for one).
    gPlayerLoopServices.memoryFrameMaintenance = [] {
        GetMemoryManager().FrameMaintenance(false);
        scripting_gc_invoke_finalizers();
    };
    // A paused player has no cursor in its window and may not lock it.
    gPlayerLoopServices.markCursorOutsideAndForbidLock = [] {
        if (ScreenManager* screen = GetScreenManagerPtr())
        {
            screen->SetCursorInsideWindow(false);
            screen->SetAllowCursorLock(false);
        }
    };
    // A full-screen movie pauses the player while it plays and resumes it when it ends.
    SetMoviePlayerPauseCallback([](int state) { SetPlayerPause(static_cast<PlayerPause>(state)); });
    // Step 34: a resolution the scripts or the shell asked for takes effect.
    gPlayerLoopServices.applyRequestedResolution = [] {
        ScreenManager* screen = GetScreenManagerPtr();
        return screen != nullptr && screen->SetRequestedResolution();
    };
    // Whether the input manager's mouse lies on the screen, bounds included.
    gPlayerLoopServices.processMouseInWindow = [] {
        InputManager* input = GetInputManagerPtr();
        ScreenManager* screen = GetScreenManagerPtr();
        if (input == nullptr || screen == nullptr)
            return;
        float x = 0.0f, y = 0.0f;
        input->GetMousePosition(x, y);
        screen->SetCursorInsideWindow(x >= 0.0f && x <= static_cast<float>(screen->GetWidth()) && y >= 0.0f &&
                                      y <= static_cast<float>(screen->GetHeight()));
    };
}
} // namespace

void RuntimeInitialize()
{
    if (gRuntimeInitialized)
        return;
    gRuntimeInitialized = true;
    MemoryManager::StaticInitialize();
    MemoryManager::SetMainThread();
    RegisterRuntimeInitializeAndCleanup::ExecuteInitializations();
    std::atexit(&RuntimeCleanupAtExit);
}

void RuntimeCleanup()
{
    if (!gRuntimeInitialized)
        return;
    gRuntimeInitialized = false;
    RegisterRuntimeInitializeAndCleanup::ExecuteCleanup();
    File::CleanupClass();
    GetMemoryManager().FrameMaintenance(true);
}

bool IsRuntimeInitialized()
{
    return gRuntimeInitialized;
}

bool InitializeEngineNoGraphicsMinimal()
{
    // The classes are registered by whoever links the class list (the player's entry points).
    ManagerContextInitializeClasses();
    return true;
}

bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& appFolder)
{
    if (!IsFileCreated(AppendPathName(dataFolder, kMainData)))
    {
        printf_console("No mainData file was found, quitting player!\n");
        return false;
    }
    if (GetPersistentManagerPtr() == nullptr)
        InitPathNamePersistentManager();
    File::SetCurrentDirectory(dataFolder);

    // Built-in resources.
    GetPersistentManager().SetPathRemap("library/kesto default resources",
                                        AppendPathName(appFolder, "Data/kesto default resources"));
    GetPersistentManager().SetPathRemap("resources/kesto_builtin_extra", "Resources/kesto_builtin_extra");

    if (gPlayerEngineHooks.initializeEngineNoGraphics == nullptr)
    {
        printf_console("PlayerInitEngineNoGraphics: no engine start-up is installed, quitting player!\n");
        return false;
    }
    if (!gPlayerEngineHooks.initializeEngineNoGraphics())
    {
        printf_console("PlayerInitEngineNoGraphics: InitializeEngine failed\n");
        return false;
    }
    const std::string error = PlayerLoadSettingsAndInput(kMainData);
    if (!error.empty())
    {
        printf_console("PlayerInitEngineNoGraphics settings: %s\n", error.c_str());
        return false;
    }
    InstallPlayerEngineServices();
    return true;
}

bool PlayerInitEngineGraphics(bool batchMode)
{
    if (gPlayerEngineHooks.initializeEngineGraphics != nullptr &&
        !gPlayerEngineHooks.initializeEngineGraphics(batchMode))
    {
        printf_console("PlayerInitEngineGraphics: InitializeEngineGraphics failed\n");
        return false;
    }
    if (gPlayerEngineHooks.checkGPUSupported != nullptr)
    {
        const std::string reason = gPlayerEngineHooks.checkGPUSupported();
        if (!reason.empty())
        {
            printf_console("PlayerInitEngineGraphics: GPU not supported; %s\n", reason.c_str());
            return false;
        }
    }
    GetHardwareInfoReporter().ReportHardwareInfo();
    const std::string error = PlayerLoadGlobalManagers(kMainData);
    if (!error.empty())
    {
        printf_console("PlayerInitEngineGraphics: %s\n", error.c_str());
        return false;
    }
    // The immediate-mode GUI draws with the built-in "Arial.ttf" until a script sets a font.
    GUIStyle::SetDefaultFont(nullptr);
    return true;
}

void PlayerLoadFirstLevel()
{
    AwakeFromLoadQueue queue(kMemTempAlloc);
    LoadManagers(queue);
    PlayerStartFirstLevel();
    ResetTimeManager();
}

void PlayerStartFirstLevel()
{
    GetLevelLoading().ResetLoadLevel(0);
    if (gPlayerEngineHooks.loadMainData != nullptr)
        gPlayerEngineHooks.loadMainData();
    ResetTimeManager();
}

bool NotifyPlayerQuit(bool forceQuit)
{
    if (GetPlayerSettingsPtr() == nullptr)
        return true;
    InputManager* input = GetInputManagerPtr();
    if (input != nullptr)
        input->QuitApplication();
    if (gPlayerLoopServices.sendMessageToEveryone != nullptr)
        gPlayerLoopServices.sendMessageToEveryone("OnApplicationQuit", -1);
    if (!forceQuit && input != nullptr && !input->ShouldQuit())
        return false;
    if (IAudio* audio = GetIAudio())
        audio->StopVideoTextures();
    for (int slot : {int(ManagerContext::kNetworkManager), int(ManagerContext::kMasterServerInterface)})
    {
        if (GameManager* manager = static_cast<GameManager*>(GetManagerPtrFromContext(slot)))
            manager->NetworkOnApplicationQuit();
    }
    if (ScreenManager* screen = GetScreenManagerPtr())
    {
        screen->SetShowCursor(true);
        screen->SetCursorInsideWindow(false);
        screen->SetLockCursor(false);
        screen->SetAllowCursorLock(false);
    }
    if (gPlayerEngineHooks.onQuit != nullptr)
        gPlayerEngineHooks.onQuit();
    return true;
}

bool PlayerCleanup(bool cleanupEverything, bool forceQuit)
{
    const PlayerPause previous = GetPlayerPause();
    SetPlayerPauseState(kPlayerPaused);
    if (!NotifyPlayerQuit(forceQuit))
    {
        SetPlayerPauseState(previous == kPlayerPaused ? kPlayerPaused : kPlayerRunning);
        return false;
    }
    ReleasePreloadManager();
    PlayerPrefs::Sync();
    iphone::InputShutdown();
    if (cleanupEverything && gPlayerEngineHooks.cleanupEngine != nullptr)
        gPlayerEngineHooks.cleanupEngine();
    CleanupPersistentManager();
    GetHardwareInfoReporter().Shutdown();
    return true;
}

bool GetHasLateBoundLevelFromAssetBundle(const std::string& name)
{
    PersistentManager* persistent = GetPersistentManagerPtr();
    return persistent != nullptr && persistent->HasMemoryOrCachedSerializedFile("BuildPlayer-" + name);
}

bool GetLevelAndAssetPath(const std::string& name, int index, std::string& levelPath, std::string& assetsPath,
                          int& outIndex)
{
    levelPath.clear();
    assetsPath.clear();
    outIndex = -1;
    BuildSettings* build = GetBuildSettingsPtr();
    if (index == -1)
    {
        if (GetHasLateBoundLevelFromAssetBundle(name))
        {
            levelPath = "BuildPlayer-" + name;
            assetsPath = "BuildPlayer-" + name + ".sharedAssets";
            GetLevelLoading().SetPendingLevelName(name);
            return true;
        }
        index = build != nullptr ? build->GetLevelIndex(name) : -1;
        if (index == -1)
            GetLevelLoading().SetPendingLevelName(std::string());
    }
    const std::string candidate = build != nullptr ? build->GetLevelPathName(index) : std::string();
    if (!candidate.empty() && IsFileCreated(AppendPathName(File::GetCurrentDirectory(), candidate)))
    {
        levelPath = candidate;
        outIndex = index;
        char assets[64];
        std::snprintf(assets, sizeof(assets), "sharedassets%d.assets", index);
        assetsPath = assets;
        return true;
    }
    char message[512];
    std::snprintf(message, sizeof(message),
                  "Level '%s' (%d) couldn't be loaded because it has not been added to the build settings.\n"
                  "To add a level to the build settings use the menu File->Build Settings...",
                  name.c_str(), index);
    ErrorString(message);
    return false;
}

LevelLoading& GetLevelLoading()
{
    static LevelLoading record;
    return record;
}

void LevelLoading::ResetLoadLevel(int index)
{
    m_KeepList.clear();
    m_LevelIndex = index;
    m_LoadedFromAssetBundle = false;
    m_LoadedLevelName.clear();
    m_PendingLevelName.clear();
}

void LevelLoading::CompactKeepList()
{
    for (size_t i = 0; i < m_KeepList.size();)
    {
        if (Object::IDToPointer(m_KeepList[i]) == nullptr)
        {
            // The last entry takes the gap and is looked at next.
            m_KeepList[i] = m_KeepList.back();
            m_KeepList.pop_back();
        }
        else
            ++i;
    }
}

void LevelLoading::LoadLevel(int index, const std::string& path, AwakeFromLoadQueue& queue)
{
    // The on-screen keyboard belongs to the level that goes.
    KestoKeyboard_Hide();
    CompactKeepList();
    // Kept objects and everything they strongly reference (a game object's components, a
    // transform's children) survive the unload as DontSave objects; the mark is taken off
    // afterwards. An object reached from two kept objects is marked and unmarked once.
    std::set<SInt32> reachable;
    for (int instanceID : m_KeepList)
    {
        if (Object* object = Object::IDToPointer(instanceID))
            CollectPPtrs(*object, &reachable);
    }
    std::vector<Object*> marked;
    for (SInt32 instanceID : reachable)
    {
        Object* object = Object::IDToPointer(instanceID);
        if (object != nullptr && (object->GetHideFlags() & kDontSave) == 0)
        {
            object->SetHideFlags(object->GetHideFlags() | kDontSave);
            marked.push_back(object);
        }
    }
    if (IAudio* audio = GetIAudio())
        audio->PauseVideoTextures();
    UnloadGameScene();
    for (Object* object : marked)
        object->SetHideFlags(object->GetHideFlags() & ~kDontSave);

    m_LevelIndex = index;
    m_LoadedFromAssetBundle = false;
    if (index < 0)
    {
        m_LoadedFromAssetBundle = true;
        m_LoadedLevelName = m_PendingLevelName;
        m_PendingLevelName.clear();
    }
    CompletePreloadManagerLoadLevel(path, queue);
    if (gPlayerLoopServices.sendMessageToEveryone != nullptr)
        gPlayerLoopServices.sendMessageToEveryone("OnLevelWasLoaded", index);
    GlobalCallbacks::Get().resetRandomAfterLevelLoad.Invoke();
    if (TimeManager* time = GetTimeManagerPtr())
        time->DidFinishLoadingLevel();
}

void PlayerLoadLevelFromThread(int index, const std::string& path, AwakeFromLoadQueue& queue)
{
    GetLevelLoading().LoadLevel(index, path, queue);
}

void DontDestroyOnLoad(int instanceID)
{
    GetLevelLoading().DontDestroyOnLoad(instanceID);
}
